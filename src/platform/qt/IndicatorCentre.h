#pragma once

#include <QAbstractButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace velmora {

// Where a person clicks a check box or an option: on its box, not its wide caption.
inline QPoint IndicatorCentre(QAbstractButton& button, QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(indicator, &option, &button).center();
}

}
