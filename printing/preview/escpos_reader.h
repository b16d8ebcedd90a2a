#pragma once

#include <stdexcept>
#include <string_view>

#include "printed_paper.h"
#include "printer_model.h"

namespace kalvor::preview {

// A picture command the reader does not draw: cut short, or in a mode other
// than dot for dot. The text says which and how.
class EscPosRefused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads the bytes of a job as the printer does and says what it prints where.
//
// Understood: text (a byte a cell, wrapped at the paper's printed width: 48
// cells on 80 mm paper, 32 on 58 mm), LF (prints the
// line and feeds one line spacing), CR (prints the line, no feed), ESC a
// (justification, at the start of a line only), ESC @, ESC 2, ESC 3, ESC d,
// ESC J, GS h, GS w, GS H, GS k in both forms and GS v 0 (a picture,
// justified as ESC a says, the paper fed by its rows). Other commands are skipped
// with their parameters where their length is known, else prefix and command
// byte only; other control bytes are ignored. Text left without a line end
// at the end of the job stays in the printer's buffer and is not printed.
//
// A barcode the printer refuses (data it does not take, or wider than the
// printed dots of a line) prints nothing: the paper is fed by the height the
// barcode would have had, as Epson printers do for a barcode that does not
// fit. GS h 0 and GS w 0 are out of the printer's range and ignored.
//
// Throws PaperTooLong beyond maxLength dots of paper, std::runtime_error
// when zint cannot encode data the printer takes, and EscPosRefused for a
// GS v 0 cut short or in another mode than 0.
PrintedPaper readJob(std::string_view bytes, int maxLength = kMaxPaperLength,
                     const Paper& paper = kPaper80);

// The same with label stock in the printer, the labels `labelPitch` dots
// apart top to top: GS FF (feed to the next label) prints the line and
// feeds to the top of the next label. Without label stock GS FF is skipped.
PrintedPaper readJob(std::string_view bytes, int maxLength, const Paper& paper, int labelPitch);

}  // namespace kalvor::preview
