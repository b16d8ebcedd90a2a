#pragma once

#include <QProxyStyle>
#include <QSize>

namespace kalvor {

// Gives the pages of a tab control a client area of a fixed size, centred in
// the room the platform's style leaves inside the tab frame, so that the
// window's layout is the same under every style.
class PageStyle : public QProxyStyle {
    Q_OBJECT
  public:
    explicit PageStyle(QSize pageSize);

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;

  private:
    QSize pageSize_;
};

}  // namespace kalvor
