#include <gtest/gtest.h>

#include "core/TextHelpers.h"

#include <QList>

TEST(ReplaceText, ReplacesEveryOccurrenceOnceAndCaseSensitively)
{
    struct Case {
        QString text, find, with, result;
    };
    const QList<Case> cases{
        {"a\"b", "\"", "''", "a''b"},
        {"\"quoted\" text", "\"", "''", "''quoted'' text"},
        {"it's", "'", "''", "it''s"},
        {"a&b", "&", "&amp;", "a&amp;b"},  // the replacement holds what is sought: no loop
        {"&&", "&", "&amp;", "&amp;&amp;"},
        {"aaa", "aa", "b", "ba"},          // overlapping: the search goes on after the insert
        {"aaaa", "aa", "a", "aa"},
        {"abab", "ab", "ba", "baba"},
        {"M/d/yy", "yy", "yyyy", "M/d/yyyy"},
        {"1.5", ".", ",", "1,5"},
        {"Apple", "apple", "pear", "Apple"}, // exact case only
        {"no match", "x", "y", "no match"},
        {"", "x", "y", ""},
        {"abc", "b", "", "ac"},
        {"keep", "", "x", "keep"},          // an empty find changes nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::ReplaceText(c.text, c.find, c.with), c.result) << qPrintable(c.text + " / " + c.find);
}

TEST(GetPathPart, SplitsDriveFolderAndExtension)
{
    struct Case {
        QString path;
        int part;
        QString result;
    };
    const QList<Case> cases{
        {" C:\\a\\b.c.txt ", 3, ".c.txt"},
        {" C:\\a\\b.c.txt ", 2, "\\a\\"},
        {" C:\\a\\b.c.txt ", 1, "C:"},
        {" C:\\a\\b.c.txt ", 4, ""},
        {" C:\\a\\b.c.txt ", 0, ""},
        {"C:\\Program Files\\App\\data.txt", 2, "\\Program Files\\App\\"},
        {"file.txt", 2, ""},
        {"file.txt", 1, ""},
        {"file.txt", 3, ".txt"},
        {"C:\\dir\\..", 3, ""},
        {"C:\\dir\\.", 3, ""},
        {"C:\\dir\\noext", 3, ""},
        {"/home/ann/.local/share/trimlog/tlg.dat", 2, "/home/ann/.local/share/trimlog/"},
        {"/home/ann/.local/share/trimlog/tlg.dat", 3, ".dat"},
        {"/home/ann/.local/share/trimlog/tlg.dat", 1, ""},
        {"", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::GetPathPart(c.path, c.part), c.result) << qPrintable(c.path) << " part " << c.part;
}

TEST(StripTrailingBackslash, RemovesOneTrailingSeparator)
{
    const QList<QPair<QString, QString>> cases{
        {"C:\\", "C:"},
        {"C:\\Backup\\\\", "C:\\Backup\\"},
        {"C:\\Backup", "C:\\Backup"},
        {"/media/usb/", "/media/usb"},
        {"/media/usb", "/media/usb"},
        {"", ""},
    };
    for (const auto& [path, result] : cases)
        EXPECT_EQ(core::StripTrailingBackslash(path), result) << qPrintable(path);
}
