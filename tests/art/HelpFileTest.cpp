#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// Every help context number that a window, a button or a message of the program opens.
const int ContextNumbers[] = {2,  7,  10, 12, 14, 15, 20, 22, 23, 24, 25, 35, 36, 38, 41, 42, 43, 44, 45, 46,
                              49, 50, 51, 55, 56, 59, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 73, 75, 76};

QString helpText()
{
    QFile file(QDir(QStringLiteral(TRIMLOG_TEST_SHIPPED_DIR)).filePath(QStringLiteral("trimlog.html")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "the shipped help file is missing";
    return QString::fromUtf8(file.readAll());
}

bool blockHasAnchor(const QTextBlock& block, const QString& name)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(name))
            return true;
    return false;
}

// The help document as the help window shows it: each anchor's heading and the text after it.
class HelpDocument {
public:
    HelpDocument() { m_doc.setHtml(helpText()); }

    QTextBlock anchorBlock(const QString& name) const
    {
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next())
            if (blockHasAnchor(b, name))
                return b;
        return {};
    }

    // The text below a heading, up to the next heading.
    static QString sectionText(const QTextBlock& heading)
    {
        QString text;
        for (QTextBlock b = heading.next(); b.isValid() && b.blockFormat().headingLevel() == 0; b = b.next())
            text += b.text() + QLatin1Char('\n');
        return text.trimmed();
    }

private:
    QTextDocument m_doc;
};

QString ctx(int number) { return QStringLiteral("ctx%1").arg(number); }

} // namespace

TEST(HelpFile, EveryContextNumberHasAHeadingAndText)
{
    const HelpDocument help;
    for (int number : ContextNumbers) {
        SCOPED_TRACE(ctx(number).toStdString());
        const QTextBlock heading = help.anchorBlock(ctx(number));
        ASSERT_TRUE(heading.isValid()) << "no anchor";
        EXPECT_GT(heading.blockFormat().headingLevel(), 0) << "the anchor is not on a heading";
        EXPECT_FALSE(heading.text().trimmed().isEmpty());
        EXPECT_GE(HelpDocument::sectionText(heading).size(), 200) << "too little text";
    }
}

TEST(HelpFile, EveryAnchorIsAlsoAnId)
{
    const QString text = helpText();
    for (int number : ContextNumbers)
        EXPECT_TRUE(text.contains(QStringLiteral("id=\"%1\"").arg(ctx(number)))) << number;
}

TEST(HelpFile, ContentsOpenAtContextZeroAndEveryContextIsListed)
{
    const HelpDocument help;
    const QTextBlock contents = help.anchorBlock(QStringLiteral("ctx0"));
    ASSERT_TRUE(contents.isValid());
    EXPECT_EQ(contents.blockFormat().headingLevel(), 1);
    const QString text = helpText();
    for (int number : ContextNumbers)
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"#%1\"").arg(ctx(number)))) << number;
}

TEST(HelpFile, NoStrayContextAnchorsAndNoBrokenLinks)
{
    const QString text = helpText();
    QSet<QString> known{QStringLiteral("ctx0")};
    for (int number : ContextNumbers)
        known.insert(ctx(number));
    QSet<QString> anchors;
    static const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
    for (auto it = name.globalMatch(text); it.hasNext();) {
        const QString anchor = it.next().captured(1);
        anchors.insert(anchor);
        if (anchor.startsWith(QLatin1String("ctx"))) {
            EXPECT_TRUE(known.contains(anchor)) << anchor.toStdString() << " is not a context the program opens";
        }
    }
    static const QRegularExpression id(QStringLiteral(" id=\"([^\"]+)\""));
    for (auto it = id.globalMatch(text); it.hasNext();)
        anchors.insert(it.next().captured(1));
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString target = it.next().captured(1);
        EXPECT_TRUE(anchors.contains(target)) << "link to a missing anchor: " << target.toStdString();
    }
}
