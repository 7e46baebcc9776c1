#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "colorbox/OpalColorBox.h"

// A colour box on a shown host window, with a log of what it raised, in order.
class ColorBoxFixture : public testing::Test {
protected:
    void SetUp() override
    {
        host.setObjectName(QStringLiteral("host"));
        host.setGeometry(100, 100, 400, 200);
        box = new OpalColorBox(&host);
        box->setGeometry(20, 20, 145, box->height());
        record(box);
    }

    void TearDown() override { host.close(); }

    void record(OpalColorBox* b)
    {
        QObject::connect(b, &OpalColorBox::Click, &host, [this] { events << QStringLiteral("Click"); });
        QObject::connect(b, &OpalColorBox::Change, &host, [this](qint32& color) {
            events << QStringLiteral("Change %1").arg(color, 6, 16, QLatin1Char('0'));
        });
        QObject::connect(b, &OpalColorBox::DblClick, &host, [this] { events << QStringLiteral("DblClick"); });
        QObject::connect(b, &OpalColorBox::Popup, &host, [this] { events << QStringLiteral("Popup"); });
        QObject::connect(b, &OpalColorBox::PropertyChanged, &host,
                         [this](const QString& name) { notices << name; });
    }

    void showHost()
    {
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Moves the pointer with no button held. That goes through the cursor, which sends
    // nothing when it is already there, so it first steps beside the point.
    static void hover(QWidget* widget, QPoint at)
    {
        QTest::mouseMove(widget, at + QPoint(1, 1));
        QTest::mouseMove(widget, at);
    }

    QWidget* popup() const { return box->findChild<QWidget*>(QStringLiteral("picPopup")); }

    QWidget host;
    OpalColorBox* box = nullptr;
    QStringList events;
    QStringList notices;
};
