#pragma once

#include "support/TempFolders.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

namespace tests {
class Responder;
}

namespace testprofiles {

// A hash of the password, made once per test program: hashing is slow on purpose.
const QString& hashOf(const QString& password);
// The program's setting of that name, as stored.
QString storedSetting(const char* name);

// MainDB on a copy of the shipped file, which holds the two sample profiles with their journals
// and the pristine copies in the *_sample tables; the nutrient list loaded as at start-up. Hooks
// are back at their defaults, with their "not available yet" lines collected in hookLines.
class ProfilesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A real profile; a null colour or target set stays empty.
    void addProfile(int personId, const QString& name, const QString& passwordHash = {},
                    const QVariant& backColor = {}, const QVariant& nutTargetId = {});
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Every row of the query.
    QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});
    QString errorLog() const;

    testsupport::TempFolders folders;
    QStringList hookLines;
};

// Leaves a box or cell by a door, lets the events it queued run, and checks that the door told of
// it once with that box: a refusal comes as the focus moves, never twice.
::testing::AssertionResult toldOnce(tests::Responder& responder, const std::function<void()>& leave,
                                    const QString& title, const QString& text);

} // namespace testprofiles
