#pragma once

#include <map>
#include <set>
#include <string>

#include "field_limits.h"
#include "label_fields.h"

namespace kalvor {

// A label definition held in memory with the rules of the window's fields:
// initial values, limits, capitals and choice lists. Used where no window
// exists (tests, benchmarks, the preview of a job).
class MemoryFields : public LabelFields {
  public:
    MemoryFields();

    std::string text(std::string_view field) const override;
    void setText(std::string_view field, std::string_view text) override;
    std::size_t maxLength(std::string_view field) const override;
    void setMaxLength(std::string_view field, std::size_t limit) override;
    bool checked(std::string_view menu) const override;
    void setChecked(std::string_view menu, bool on) override;
    Page page() const override { return page_; }
    void showPage(Page page) override { page_ = page; }

  private:
    std::map<std::string, std::string, std::less<>> texts_;
    FieldLimits limits_;
    std::set<std::string, std::less<>> checked_;
    Page page_ = Page::Ulang;
};

}  // namespace kalvor
