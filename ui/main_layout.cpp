#include "main_layout.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace kalvor {

namespace {

// Both pages share one layout. Rows are 24 pixels apart, edit boxes 23 high.
// Captions are 15 high and end 7 pixels left of their control (x 60 in the
// first column, 209 in the second); those of the first four fields sit 4
// pixels lower than their row.
constexpr std::array kPageRects{
    QRect(0, 28, 60, 15),    QRect(67, 24, 205, 23),   // Tipe
    QRect(0, 52, 60, 15),    QRect(67, 48, 205, 23),   // Kode
    QRect(0, 76, 60, 15),    QRect(67, 72, 56, 23),    // Tinggi
    QRect(174, 76, 35, 15),  QRect(216, 72, 56, 23),   // Lebar
    QRect(0, 96, 60, 15),    QRect(67, 96, 56, 23),    // Jumlah
    QRect(148, 96, 61, 15),  QRect(216, 96, 56, 23),   // Spasi Baris
    QRect(0, 120, 60, 15),   QRect(67, 120, 205, 23),  // Judul
    QRect(0, 144, 60, 15),   QRect(67, 144, 205, 23),  // second title
    QRect(0, 168, 60, 15),   QRect(67, 168, 205, 23),  // Catatan
    QRect(67, 192, 205, 23), QRect(67, 216, 205, 23),  // second and third note
    QRect(67, 248, 75, 30),                            // Cetak
};

using PageNames = std::array<std::string_view, kPageRects.size()>;

constexpr PageNames kUlangNames{
    "lblTipeUlang",   "cbxtipe",         "lblKodeUlang",    "edkode",          "lblTinggiUlang",
    "edtinggi",       "lblLebarUlang",   "edLebar",         "lblJumlahUlang",  "edjml",
    "lblSpasiUlang",  "edSpasi",         "lblJudulUlang",   "edJudulUlang",    "lblJudulUlang2",
    "edJudulUlang2",  "lblCatatanUlang", "edCatatanUlang1", "edCatatanUlang2", "edCatatanUlang3",
    "bbtnCetakUlang",
};

constexpr PageNames kUrutNames{
    "lblTipeUrut",   "cbxtipeUrut",    "lblKodeUrut",    "edkodeUrut",     "lblTinggiUrut",
    "edtinggiUrut",  "lblLebarUrut",   "edLebarUrut",    "lblJumlahUrut",  "edjmlUrut",
    "lblSpasiUrut",  "edSpasiUrut",    "lblJudulUrut",   "edJudulUrut",    "lblJudulUrut2",
    "edJudulUrut2",  "lblCatatanUrut", "edCatatanUrut1", "edCatatanUrut2", "edCatatanUrut3",
    "bbtnCetakUrut",
};

// Caption texts in the same order: the button's, and the second title's,
// which the field table leaves without one. Any other caption label (lbl...)
// shows the caption of the field after it, from the field table.
constexpr PageNames kPageCaptions{
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "Judul 2", "", "", "", "", "", "&Cetak",
};

constexpr std::array<ControlPlace, kPageRects.size()> placesOf(const PageNames& names) {
    std::array<ControlPlace, kPageRects.size()> places{};
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = ControlPlace{names[i], kPageRects[i], kPageCaptions[i]};
    }
    return places;
}

constexpr auto kUlang = placesOf(kUlangNames);
constexpr auto kUrut = placesOf(kUrutNames);

// The band is tall enough to read a label with a check line under it.
constexpr int kBand = 130;

constexpr std::array kWindow{
    ControlPlace{"PreviewBand", QRect(0, 0, 354, kBand), ""},
    ControlPlace{"PageControl1", QRect(24, kBand, 296, 328), ""},
    ControlPlace{"lblPrinter", QRect(23, kBand + 339, 42, 15), "Printer :"},
    ControlPlace{"cmbPrinter", QRect(72, kBand + 335, 248, 23), ""},
    ControlPlace{"lblStatus", QRect(0, kBand + 358, 354, 54), ""},
};

using enum MenuEntry;

constexpr std::array kMenu{
    MenuPlace{Menu, "MenuFile", "&File"},  // Alt+F
    MenuPlace{Command, "MenuBuka", "Buka"},
    MenuPlace{Command, "MenuSimpan", "Simpan"},
    MenuPlace{Command, "MenuCetak", "Cetak"},
    MenuPlace{Command, "MenuCetakFile", "Cetak ke File..."},
    MenuPlace{Command, "MenuCetakDaftar", "Cetak Daftar Produk..."},
    MenuPlace{Separator, "", ""},
    MenuPlace{Command, "MenuUlang", "Mode Ulang"},
    MenuPlace{Command, "MenuUrut", "Mode Urut"},
    MenuPlace{Separator, "", ""},
    MenuPlace{Mark, "MenuRataTengah", "Rata Tengah"},
    MenuPlace{Mark, "MenuRataKiri", "Rata Kiri"},
    MenuPlace{Separator, "", ""},
    MenuPlace{Mark, "MenuKertas58", "Kertas 58 mm"},
    MenuPlace{Mark, "MenuKertas80", "Kertas 80 mm"},
    MenuPlace{Command, "MenuPengaturanPrinter", "Pengaturan Printer..."},
    MenuPlace{Separator, "", ""},
    MenuPlace{Command, "MenuKeluar", "Keluar"},
    MenuPlace{Menu, "MenuBantuan", "&Bantuan"},  // Alt+B
    MenuPlace{Command, "MenuAbout", "Tentang Program"},
};

}  // namespace

std::span<const ControlPlace> windowPlaces() {
    return kWindow;
}
std::span<const ControlPlace> ulangPlaces() {
    return kUlang;
}
std::span<const ControlPlace> urutPlaces() {
    return kUrut;
}

const ControlPlace& windowPlace(std::string_view name) {
    for (const ControlPlace& place : kWindow) {
        if (place.name == name) {
            return place;
        }
    }
    throw std::out_of_range("No place for \"" + std::string(name) + "\"");
}

std::span<const MenuPlace> menuPlaces() {
    return kMenu;
}

}  // namespace kalvor
