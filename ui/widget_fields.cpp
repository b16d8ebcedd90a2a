/*
 * Implements the label definition's fields over the window's Qt widgets. The constructor looks up
 * every widget before it changes any, and keys each field's edit box or drop-down by its
 * field-table name. Reads and writes go through field(), which throws on an unknown name. Edit
 * boxes have their text fitted to the field's current limit. When that text would not survive the
 * round trip through QString, the raw bytes are kept beside it. Typing is checked by a
 * FieldInputFilter, which looks up the key filter and the limit afresh at each keystroke.
 */
#include "widget_fields.h"

#include <stdexcept>

#include "field_input_filter.h"
#include "settings/qt_text.h"

namespace kalvor {

namespace {

// Returns the widget unchanged, or throws with the missing name; in the initializer list this
// stops construction before any widget is touched.
template <typename Widget>
Widget* present(Widget* widget, std::string_view name) {
    if (widget == nullptr) {
        throw std::out_of_range("No widget for \"" + std::string(name) + "\"");
    }
    return widget;
}

// A name absent from the map and a box of the wrong kind both throw, since qobject_cast gives null
// when, say, a choice field maps to a QLineEdit.
template <typename Box>
Box* boxOf(const FieldWidgets& widgets, std::string_view field) {
    const auto found = widgets.boxes.find(field);
    return present(found == widgets.boxes.end() ? nullptr : qobject_cast<Box*>(found->second),
                   field);
}

// Shared by both field() overloads; auto& keeps the map's constness, so the const overload gets a
// const Field&.
template <typename Fields>
auto& slotOf(Fields& fields, std::string_view name) {
    const auto found = fields.find(name);
    if (found == fields.end()) {
        throw std::out_of_range("No label field named \"" + std::string(name) + "\"");
    }
    return found->second;
}

}  // namespace

WidgetFields::WidgetFields(const FieldWidgets& widgets)
    : MenuRataKiri_(present(widgets.MenuRataKiri, menu::MenuRataKiri)),
      MenuRataTengah_(present(widgets.MenuRataTengah, menu::MenuRataTengah)),
      PageControl1_(present(widgets.PageControl1, "PageControl1")),
      tabUlang_(present(widgets.tabUlang, "tabUlang")),
      tabUrut_(present(widgets.tabUrut, "tabUrut")) {
    // This loop only looks widgets up, so a throw here leaves every widget as it was.
    for (const FieldSpec& spec : fieldTable()) {
        Field& slot = fields_[spec.name];
        slot.spec = &spec;
        if (spec.kind == FieldKind::Choice) {
            slot.choice = boxOf<QComboBox>(widgets, spec.name);
        } else {
            slot.edit = boxOf<QLineEdit>(widgets, spec.name);
        }
    }
    // Every widget is there: only now is any of them changed.
    for (auto& [name, slot] : fields_) {
        if (slot.choice != nullptr) {
            for (std::string_view entry : choiceEntries(name)) {
                slot.choice->addItem(toQString(entry));
            }
        } else {
            attachInputFilter(slot);
        }
        // Initial values pass through setText, so they are fitted to the limit and skip the key
        // filter.
        setText(name, slot.spec->initial);
    }
}

// The filter is a child of its edit box. It reads the key filter and the
// limit at each keystroke, so that later changes of either hold.
void WidgetFields::attachInputFilter(Field& slot) {
    const std::string_view name = slot.spec->name;
    new FieldInputFilter(
        slot.edit,
        [&slot](char32_t& key) {
            if (slot.keys) {
                slot.keys(key);
            }
        },
        [this, name] { return limits_.of(name); });
}

WidgetFields::Field& WidgetFields::field(std::string_view name) {
    return slotOf(fields_, name);
}

const WidgetFields::Field& WidgetFields::field(std::string_view name) const {
    return slotOf(fields_, name);
}

QAction* WidgetFields::mark(std::string_view menu) const {
    if (menu == menu::MenuRataKiri) {
        return MenuRataKiri_;
    }
    if (menu == menu::MenuRataTengah) {
        return MenuRataTengah_;
    }
    throw std::out_of_range("No alignment command named \"" + std::string(menu) + "\"");
}

std::string WidgetFields::text(std::string_view name) const {
    const Field& slot = field(name);
    if (slot.choice != nullptr) {
        return toUtf8(slot.choice->currentText());
    }
    const QString shown = slot.edit->text();
    // The kept bytes count only while the box still shows exactly what setText put there; any edit
    // changes the text, and the typed text is then returned as UTF-8.
    if (slot.unshown && slot.unshown->shown == shown) {
        return slot.unshown->bytes;
    }
    return toUtf8(shown);
}

void WidgetFields::setText(std::string_view name, std::string_view text) {
    Field& slot = field(name);
    if (slot.choice != nullptr) {
        // Only an exact, case-sensitive match selects an entry; unknown text leaves the current
        // selection as it was.
        const int index =
            slot.choice->findText(toQString(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0) {
            slot.choice->setCurrentIndex(index);
        }
        return;
    }
    // Fitted first, so the kept bytes also respect the limit.
    const std::string bytes = fittedFieldText(name, text, limits_.of(name));
    const QString fitted = toQString(bytes);
    // The field keeps bytes it cannot show until the user edits it, so that
    // they print and save unchanged.
    slot.unshown.reset();
    // Bytes are kept only when converting the shown text back gives different bytes; otherwise
    // unshown stays empty.
    if (toUtf8(fitted) != bytes) {
        slot.unshown = UnshownBytes{fitted, bytes};
    }
    slot.edit->setText(fitted);
}

std::size_t WidgetFields::maxLength(std::string_view name) const {
    return limits_.of(name);
}

void WidgetFields::setMaxLength(std::string_view name, std::size_t limit) {
    limits_.set(name, limit);
}

bool WidgetFields::checked(std::string_view menu) const {
    return mark(menu)->isChecked();
}

void WidgetFields::setChecked(std::string_view menu, bool on) {
    mark(menu)->setChecked(on);
}

Page WidgetFields::page() const {
    // Any other current tab reads as Page::None.
    if (PageControl1_->currentWidget() == tabUlang_) {
        return Page::Ulang;
    }
    return PageControl1_->currentWidget() == tabUrut_ ? Page::Urut : Page::None;
}

void WidgetFields::showPage(Page page) {
    // Page::None leaves the current tab showing.
    if (page != Page::None) {
        PageControl1_->setCurrentWidget(page == Page::Ulang ? tabUlang_ : tabUrut_);
    }
}

void WidgetFields::filterKeys(std::string_view name, KeyFilter filter) {
    Field& slot = field(name);
    // Drop-down fields have no edit box, so they cannot take a key filter.
    if (slot.edit == nullptr) {
        throw std::out_of_range("No edit box named \"" + std::string(name) + "\"");
    }
    slot.keys = std::move(filter);
}

// Connections are not stored: calling this twice runs `changed` twice per change.
void WidgetFields::whenChanged(const QObject* context, const std::function<void()>& changed) const {
    for (const auto& [name, slot] : fields_) {
        if (slot.edit != nullptr) {
            QObject::connect(slot.edit, &QLineEdit::textChanged, context, changed);
        } else {
            QObject::connect(slot.choice, &QComboBox::currentIndexChanged, context, changed);
        }
    }
    for (QAction* mark : {MenuRataKiri_, MenuRataTengah_}) {
        QObject::connect(mark, &QAction::toggled, context, changed);
    }
    QObject::connect(PageControl1_, &QTabWidget::currentChanged, context, changed);
}

}  // namespace kalvor
