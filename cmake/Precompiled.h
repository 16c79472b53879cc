// The shared precompiled header. It holds only what never changes: no header of the suite.
#pragma once

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <unordered_map>
#include <variant>
#include <vector>

#include <QtCore>

#ifdef QT_WIDGETS_LIB
#include <QtWidgets>
#endif

#ifdef QT_TESTLIB_LIB
#include <QTest>
#include <gmock/gmock.h>
#endif
