#pragma once

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "definition/field_limits.h"
#include "definition/field_table.h"
#include "definition/label_fields.h"
#include "input_rules.h"

namespace kalvor {

// The widgets the label definition lives in: one box per field of the field
// table (an edit box, or a drop-down for a choice field), the two alignment
// commands of the menu and the tab control with its two pages.
struct FieldWidgets {
    std::map<std::string_view, QWidget*, std::less<>> boxes;  // by field name
    QAction* MenuRataKiri = nullptr;
    QAction* MenuRataTengah = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabUlang = nullptr;
    QWidget* tabUrut = nullptr;
};

// The label definition over the window's widgets, so that printing and the
// definition file read and write them live. It keeps what a widget cannot:
// each field's current limit, and bytes that are not UTF-8. Typing into an
// edit box passes the field's limit and its key filter; text set here
// passes neither filter.
class WidgetFields : public LabelFields {
  public:
    // Fills the choice lists and sets every field to its initial value.
    // Throws std::out_of_range when a field or command has no widget of its
    // kind.
    explicit WidgetFields(const FieldWidgets& widgets);

    std::string text(std::string_view field) const override;
    void setText(std::string_view field, std::string_view text) override;
    std::size_t maxLength(std::string_view field) const override;
    void setMaxLength(std::string_view field, std::size_t limit) override;
    bool checked(std::string_view menu) const override;
    void setChecked(std::string_view menu, bool on) override;
    Page page() const override;
    void showPage(Page page) override;

    // The key filter typing into an edit box passes; titles and notes have
    // none.
    void filterKeys(std::string_view field, KeyFilter filter);

    // Runs `changed` after each change of a field, an alignment mark or the
    // showing page, while `context` lives.
    void whenChanged(const QObject* context, const std::function<void()>& changed) const;

  private:
    // Bytes that are not UTF-8 (a file from an older editor) cannot be shown
    // as they are; the field keeps them while it shows what they became.
    struct UnshownBytes {
        QString shown;
        std::string bytes;
    };
    struct Field {
        const FieldSpec* spec = nullptr;
        QLineEdit* edit = nullptr;  // one of the two
        QComboBox* choice = nullptr;
        KeyFilter keys;
        std::optional<UnshownBytes> unshown;
    };

    void attachInputFilter(Field& slot);
    Field& field(std::string_view name);
    const Field& field(std::string_view name) const;
    QAction* mark(std::string_view menu) const;

    std::map<std::string_view, Field, std::less<>> fields_;
    FieldLimits limits_;
    QAction* MenuRataKiri_;
    QAction* MenuRataTengah_;
    QTabWidget* PageControl1_;
    QWidget* tabUlang_;
    QWidget* tabUrut_;
};

}  // namespace kalvor
