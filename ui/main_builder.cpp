#include "main_builder.h"

#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>
#include <type_traits>

#include "definition/field_table.h"
#include "main_layout.h"
#include "page_style.h"
#include "preview_band.h"
#include "printer_drop_down.h"
#include "settings/qt_text.h"
#include "status_line.h"

namespace kalvor {

namespace {

constexpr int kFontPixels = 11;

// A caption wider than its box in the window's font is narrowed a little,
// never cut. Most fit as they are: a stretched font is a font engine of its
// own to load, and is only tried for a caption that needs it.
void fitCaption(QLabel* label, int width) {
    const auto fits = [label, width](const QFont& font) {
        return QFontMetrics(font).tightBoundingRect(label->text()).width() <= width;
    };
    if (fits(label->font())) {
        return;
    }
    QFont font = label->font();
    for (int stretch = 98; stretch >= 80; stretch -= 2) {
        font.setStretch(stretch);
        if (fits(font)) {
            break;
        }
    }
    label->setFont(font);
}

void setUpFrame(QMainWindow& window) {
    window.setObjectName("FormMain");
    window.setWindowTitle("Kalvor Produk");
    // The layout is measured in pixels for an 11-pixel sans-serif font; every
    // caption fits its box in it.
    QFont small = window.font();
    small.setFamilies({"Segoe UI", "Liberation Sans", "Arial"});
    small.setPixelSize(kFontPixels);
    window.setFont(small);
    // A fixed single border with the window menu and the close box only.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
}

// Puts a control of the client area at its place, with its caption.
template <typename Widget>
Widget* placed(Widget* widget, std::string_view name) {
    const ControlPlace& place = windowPlace(name);
    widget->setObjectName(toQString(place.name));
    widget->setGeometry(place.geometry);
    if constexpr (std::is_same_v<Widget, QLabel>) {
        widget->setText(toQString(place.caption));
    }
    return widget;
}

// The control at `index` of a page; a caption label shows its own caption,
// else that of the field after it.
QWidget* pageControl(std::span<const ControlPlace> places, std::size_t index, QWidget* page) {
    const ControlPlace& place = places[index];
    if (place.name.starts_with("lbl")) {
        const std::string_view own = place.caption;
        const std::string caption =
            std::string(own.empty() ? fieldSpec(places[index + 1].name).caption : own) + " :";
        auto* label = new QLabel(toQString(caption), page);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    }
    if (place.name.starts_with("cbx")) {
        return new QComboBox(page);
    }
    if (place.name.starts_with("ed")) {
        return new QLineEdit(page);
    }
    return new QPushButton(toQString(place.caption), page);
}

// A page's controls in keyboard order; its fields go to `fields`.
QWidget* buildPage(QTabWidget* tabs, const char* name, std::span<const ControlPlace> places,
                   FieldWidgets& fields) {
    auto* page = new QWidget(tabs);  // takes the window's font at once
    page->setObjectName(name);
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ControlPlace& place = places[i];
        QWidget* widget = pageControl(places, i, page);
        widget->setObjectName(toQString(place.name));
        widget->setGeometry(place.geometry);
        if (qobject_cast<QComboBox*>(widget) != nullptr ||
            qobject_cast<QLineEdit*>(widget) != nullptr) {
            fields.boxes.emplace(place.name, widget);
        }
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous != nullptr) {
                QWidget::setTabOrder(previous, widget);
            }
            previous = widget;
        }
    }
    return page;
}

// Measured once every control is made: the first measure waits for the
// system's fonts, which are read meanwhile (see KalvorApplication).
void fitPageCaptions(const FieldWidgets& fields) {
    for (QWidget* page : {fields.tabUlang, fields.tabUrut}) {
        for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            fitCaption(label, label->width());
        }
    }
}

QTabWidget* buildPages(QWidget* client, FieldWidgets& fields) {
    auto* tabs = placed(new QTabWidget(client), "PageControl1");
    auto* pageStyle = new PageStyle(kPageClientSize);
    pageStyle->setParent(tabs);
    tabs->setStyle(pageStyle);
    fields.PageControl1 = tabs;
    fields.tabUlang = buildPage(tabs, "tabUlang", ulangPlaces(), fields);
    fields.tabUrut = buildPage(tabs, "tabUrut", urutPlaces(), fields);
    tabs->addTab(fields.tabUlang, "Ulang");
    tabs->addTab(fields.tabUrut, "Urut");
    return tabs;
}

PrinterDropDown* buildPrinterChoice(QWidget* client) {
    placed(new QLabel(client), "lblPrinter");
    auto* cmbPrinter = placed(new PrinterDropDown(client), "cmbPrinter");
    cmbPrinter->setEditable(true);
    cmbPrinter->setInsertPolicy(QComboBox::NoInsert);
    return cmbPrinter;
}

void buildMenu(QMainWindow& window, MainWidgets& widgets) {
    QMenu* menu = nullptr;
    for (const MenuPlace& entry : menuPlaces()) {
        if (entry.kind == MenuEntry::Menu) {
            menu = window.menuBar()->addMenu(toQString(entry.caption));
            menu->setObjectName(toQString(entry.name));
        } else if (entry.kind == MenuEntry::Separator) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(toQString(entry.caption));
            action->setObjectName(toQString(entry.name));
            action->setCheckable(entry.kind == MenuEntry::Mark);
            widgets.commands.emplace(entry.name, action);
        }
    }
    widgets.fields.MenuRataKiri = widgets.commands.at(menu::MenuRataKiri);
    widgets.fields.MenuRataTengah = widgets.commands.at(menu::MenuRataTengah);
}

// Where the pages' fields start, in the client area: the tab control's
// left, its frame around the page, and the page's first field.
int fieldsLeft() {
    const QRect tabs = windowPlace("PageControl1").geometry;
    const auto field =
        std::find_if(ulangPlaces().begin(), ulangPlaces().end(),
                     [](const ControlPlace& place) { return place.name == "edkode"; });
    return tabs.left() + (tabs.width() - kPageClientSize.width()) / 2 + field->geometry.left();
}

}  // namespace

MainWidgets buildMainWindow(QMainWindow& window) {
    setUpFrame(window);
    auto* client = new QWidget(&window);
    client->setObjectName("client");
    client->setFixedSize(kClientSize);
    window.setCentralWidget(client);

    MainWidgets widgets;
    QTabWidget* tabs = buildPages(client, widgets.fields);
    widgets.bbtnCetakUlang = widgets.fields.tabUlang->findChild<QPushButton*>("bbtnCetakUlang");
    widgets.bbtnCetakUrut = widgets.fields.tabUrut->findChild<QPushButton*>("bbtnCetakUrut");
    widgets.band = placed(new PreviewBand(client), "PreviewBand");
    widgets.band->alignCheckLine(fieldsLeft());
    widgets.cmbPrinter = buildPrinterChoice(client);
    QWidget::setTabOrder(tabs, widgets.cmbPrinter);
    buildMenu(window, widgets);
    fitPageCaptions(widgets.fields);

    // The client area keeps its size below the menu bar.
    window.setFixedSize(kClientSize.width(),
                        kClientSize.height() + window.menuBar()->sizeHint().height());
    return widgets;
}

StatusLine* buildStatusLine(QMainWindow& window, Printer& printer,
                            std::unique_ptr<SpoolerBackend> reader) {
    auto* line = new StatusLine(printer, std::move(reader), window.centralWidget());
    line->setGeometry(windowPlace("lblStatus").geometry);
    return line;
}

}  // namespace kalvor
