#pragma once

#include <QProxyStyle>

class QLineEdit;

namespace profiles {

// Password boxes show each typed character as "*", whatever the desktop's style would draw.
class PasswordEchoStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Makes the box a password box that echoes "*"; the style belongs to the box.
    static void applyTo(QLineEdit* box);
};

} // namespace profiles
