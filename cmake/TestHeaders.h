// What the test programs add to the common headers.
#pragma once

#include "CommonHeaders.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>
