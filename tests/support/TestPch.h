#pragma once
// Precompiled header of the test programs: the program's common headers, the
// test frameworks, the widgets most tests drive and the test support.
#include "pch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "support/FixedSystem.h"
#include "support/ReportKit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestRun.h"
