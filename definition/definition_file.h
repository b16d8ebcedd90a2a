#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

#include "label_fields.h"

namespace kalvor {

// The 25-line text format of definition files (.str, defcfg.str, debaca.txt):
// one value per line, identified only by its position.
inline constexpr int kDefinitionLineCount = 25;

// Reading ends after this many bytes, as at the end of the file: far above
// any real definition file, it stops an endless stream.
inline constexpr std::size_t kDefinitionReadLimit = std::size_t{64} << 20;

// Applies a definition file, line by line as it is read, to `fields`. Lines end
// at CR LF, LF or a lone CR; a byte 1A ends the file; an empty file is one
// empty line. Text lines lose their control characters (see
// control_characters.h) and are cut to the field's limit; a symbology line
// selects only an exact entry, and choosing Code 39 raises the limit of its
// code field before the code line is read. Of a long line only what its field
// can take is kept in memory. When the stream fails
// part-way, the lines read so far stay applied and std::ios_base::failure is
// thrown. Returns how many lines were read, those past the 25th included.
std::size_t readDefinition(std::istream& in, LabelFields& fields);
std::size_t readDefinition(std::string_view bytes, LabelFields& fields);
// The same for the file `file`, which must be a regular file (opening never
// waits on a FIFO); std::filesystem::filesystem_error when it cannot be
// opened.
std::size_t readDefinitionFile(const std::filesystem::path& file, LabelFields& fields);

// The 25 lines of `fields`, each ended by CR LF. Throws std::invalid_argument
// for a value holding CR, LF or 1A, which could not be read back in place.
std::string writeDefinition(const LabelFields& fields);

// The line (from 1) that holds a field. Throws std::out_of_range for a name
// that is not on any line.
int definitionLine(std::string_view field);

// What a missing definition file is created with.
std::string defaultDefinitionBytes();

}  // namespace kalvor
