#include "profiles/PasswordEchoStyle.h"

#include <QLineEdit>

namespace profiles {

int PasswordEchoStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return u'*';
    if (hint == SH_LineEdit_PasswordMaskDelay)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void PasswordEchoStyle::applyTo(QLineEdit* box)
{
    auto* style = new PasswordEchoStyle;
    style->setParent(box);
    box->setStyle(style);
    box->setEchoMode(QLineEdit::Password);
}

} // namespace profiles
