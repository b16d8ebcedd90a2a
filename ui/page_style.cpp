#include "page_style.h"

namespace kalvor {

PageStyle::PageStyle(QSize pageSize) : pageSize_(pageSize) {}

QRect PageStyle::subElementRect(SubElement element, const QStyleOption* option,
                                const QWidget* widget) const {
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_TabWidgetTabContents) {
        return rect;
    }
    const int dx = rect.width() - pageSize_.width();
    const int dy = rect.height() - pageSize_.height();
    return QRect(rect.left() + dx / 2, rect.top() + dy / 2, pageSize_.width(), pageSize_.height());
}

}  // namespace kalvor
