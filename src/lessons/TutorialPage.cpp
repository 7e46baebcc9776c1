#include "lessons/TutorialPage.h"

#include "lessons/CalloutLayer.h"
#include "lessons/LessonLook.h"
#include "platform/Paths.h"
#include "units/Twips.h"

#include <QLabel>
#include <QPixmap>

namespace lessons {
namespace {

using Kind = PageItem::Kind;

// Room beside a panel's text; a line of text may touch its top and bottom edges.
constexpr int PanelMarginPx = 2;
constexpr int PageHeight = 5175; // twips
constexpr int SmallestTextPx = 8;

QRect twipsRect(const PageItem& item)
{
    return units::twipsToPx(item.at.x(), item.at.y(), item.size.width(), item.size.height());
}

// Makes the font smaller until the words fit the label (a caption's one line, a panel's height),
// for font families larger than the one the pages were laid out for.
void fitText(QLabel* label)
{
    QFont f = label->font();
    const QRect inside = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                        -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    auto fits = [&](const QFont& font) {
        const QRect needed = QFontMetrics(font).boundingRect(inside, flags, label->text());
        return label->wordWrap() ? needed.height() <= inside.height() : needed.width() <= inside.width();
    };
    while (f.pixelSize() > SmallestTextPx && !fits(f))
        f.setPixelSize(f.pixelSize() - 1);
    label->setFont(f);
}

void styleText(QLabel* label, const PageItem& item)
{
    switch (item.kind) {
    case Kind::SectionCaption:
        label->setFont(look::font(8.25, true));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        setBackColor(label, look::WindowColor);
        break;
    case Kind::ButtonExplanation:
        label->setFont(look::font(8.25));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setContentsMargins(PanelMarginPx, 0, PanelMarginPx, 0);
        setBackColor(label, look::WindowColor);
        break;
    case Kind::TextPanel:
        label->setFont(look::font(8.25));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setContentsMargins(PanelMarginPx, 0, PanelMarginPx, 0);
        label->setBackgroundRole(QPalette::Button);
        label->setForegroundRole(QPalette::ButtonText);
        label->setAutoFillBackground(true);
        break;
    case Kind::LeadText: {
        label->setFont(look::font(9.75));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, units::toQColor(look::LeadTextColor));
        label->setPalette(palette);
        break;
    }
    case Kind::SmallPrint:
        label->setFont(look::font(6.75));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        break;
    default:
        break;
    }
}

} // namespace

void setBackColor(QWidget* widget, units::OleColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, units::toQColor(color));
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

TutorialPage::TutorialPage(const LessonPage& page, int index, int width, QWidget* parent)
    : QFrame(parent), m_content(page)
{
    setObjectName(QStringLiteral("FraTutorial_%1").arg(index));
    setFrameStyle(QFrame::NoFrame);
    setGeometry(QRect(QPoint(0, units::twipsToPx(page.top)), units::twipsToPx(width, PageHeight)));
    setBackColor(this, look::PageColor);
    for (const PageItem& item : page.items)
        m_itemWidgets << createItem(item);
    m_callouts = new CalloutLayer(page.connectors, this);
    hide();
}

QWidget* TutorialPage::createItem(const PageItem& item)
{
    if (item.isPicture())
        return createPicture(item);
    if (item.kind == Kind::Outline)
        return createOutline(item);
    return createText(item);
}

QLabel* TutorialPage::createText(const PageItem& item)
{
    auto* label = new QLabel(item.text, this);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(twipsRect(item));
    styleText(label, item);
    fitText(label);
    if (item.kind == Kind::SectionCaption || item.kind == Kind::ButtonExplanation) {
        label->setObjectName(QStringLiteral("pnlCaption"));
        m_captions << label;
    }
    return label;
}

// A picture that is missing leaves its place empty.
QLabel* TutorialPage::createPicture(const PageItem& item)
{
    auto* label = new QLabel(this);
    label->setObjectName(item.text);
    const int border = item.kind == Kind::FramedPicture ? 1 : 0;
    if (border)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setGeometry(QRect(units::twipsToPx(item.at.x(), item.at.y(), 0, 0).topLeft(),
                             item.size + QSize(2 * border, 2 * border)));
    label->setPixmap(QPixmap(platform::Paths::shippedFile(item.text)));
    return label;
}

QFrame* TutorialPage::createOutline(const PageItem& item)
{
    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::WindowText, item.lineColor);
    frame->setPalette(palette);
    frame->setGeometry(twipsRect(item));
    frame->lower();
    return frame;
}

} // namespace lessons
