#include "platform/SqlFunctions.h"

#include "platform/Statement.h"

#include "units/NumberText.h"
#include "units/Rounding.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace platform {
namespace {

using RoundRule = double (*)(double, int);

// The argument's number; nullopt (with the error set) when it is text that is no number.
std::optional<double> numberArgument(sqlite3_context* context, sqlite3_value* value)
{
    const int type = sqlite3_value_numeric_type(value);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_value_double(value);
    sqlite3_result_error(context, "rounding: the value is not a number", -1);
    return std::nullopt;
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    }
    return false;
}

void wholeNumber(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto value = numberArgument(context, argv[0]);
    if (!value)
        return;
    const double rounded = units::roundHalfEven(*value, 0);
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        return sqlite3_result_error(context, "rounding: overflow", -1);
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(rounded));
}

template <RoundRule rule>
void roundWithRule(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto value = numberArgument(context, argv[0]);
    if (!value)
        return;
    const int digits = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    if (digits < 0)
        return sqlite3_result_error(context, "rounding: negative number of decimals", -1);
    sqlite3_result_double(context, rule(*value, digits));
}

void formatStandard(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(context);
    const auto value = numberArgument(context, argv[0]);
    if (!value)
        return;
    const QByteArray text = units::formatStandard(*value).toUtf8();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The letters of kindLetter, in the order of ColumnInfo::Kind.
constexpr char KindLetters[] = "uirtdbl";
static_assert(sizeof(KindLetters) - 1 == int(ColumnInfo::Kind::Blob) + 1);

void readBackAlike(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto* kinds = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!kinds || sqlite3_value_bytes(argv[0]) != argc - 1)
        return sqlite3_result_error(context, "read_back_alike: one kind letter a value", -1);
    for (int i = 1; i < argc; ++i) {
        const char* letter = std::strchr(KindLetters, kinds[i - 1]);
        const auto kind = letter && *letter ? ColumnInfo::Kind(letter - KindLetters) : ColumnInfo::Kind::Unknown;
        if (!Statement::readsBackAlike(argv[i], kind))
            return sqlite3_result_int(context, 0);
    }
    sqlite3_result_int(context, 1);
}

// The capital I with a dot (Turkish İ) folds to "i" and a combining dot above (U+0307): the dot
// goes after an i, so that "İSKENDER", "İskender" and "iskender" are one text. Accents stay.
QString withoutDotAboveI(QString folded)
{
    folded.replace(QChar(0x0130), QLatin1Char('i'));
    folded.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    return folded;
}

// Text as searches compare it: composed (NFC) and case-folded by Unicode, so "CRÈME" and "crème"
// are one text; SQLite's own lower() and LIKE fold ASCII letters only. Plain ASCII, nearly every
// description, is folded without leaving UTF-8.
void foldCase(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    if (!text)
        return sqlite3_result_error_nomem(context);
    QByteArray folded(text, size);
    bool ascii = true;
    for (char& c : folded) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    if (!ascii)
        folded = withoutDotAboveI(QString::fromUtf8(text, size).normalized(QString::NormalizationForm_C).toCaseFolded())
                     .toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// decimal_total(a, b): the total of a x b over the rows, each product and the total worked out as
// decimals (units::decimalProduct, decimalSum), so an amount of servings times a food's value
// rounds as the decimal result; rows with a Null leave it out, as Sum() does, and no row gives Null.
struct DecimalTotal {
    double total;
    bool any;
};

void decimalTotalStep(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return;
    const auto a = numberArgument(context, argv[0]);
    const auto b = a ? numberArgument(context, argv[1]) : std::nullopt;
    if (!b)
        return;
    auto* state = static_cast<DecimalTotal*>(sqlite3_aggregate_context(context, sizeof(DecimalTotal)));
    if (!state)
        return sqlite3_result_error_nomem(context);
    state->total = units::decimalSum(state->total, units::decimalProduct(*a, *b));
    state->any = true;
}

void decimalTotalFinal(sqlite3_context* context)
{
    const auto* state = static_cast<DecimalTotal*>(sqlite3_aggregate_context(context, 0));
    if (state && state->any)
        sqlite3_result_double(context, state->total);
    else
        sqlite3_result_null(context);
}

using ScalarFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

int define(sqlite3* db, const char* name, int argc, ScalarFunction fn, bool deterministic = true)
{
    const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (deterministic ? SQLITE_DETERMINISTIC : 0);
    return sqlite3_create_function_v2(db, name, argc, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

} // namespace

char SqlFunctions::kindLetter(ColumnInfo::Kind kind) { return KindLetters[int(kind)]; }

int SqlFunctions::registerOn(sqlite3* db)
{
    struct Rounding {
        const char* name;
        ScalarFunction fn;
    };
    const Rounding rules[] = {
        {"round_even", &roundWithRule<&units::roundHalfEven>},
        {"round_away", &roundWithRule<&units::roundHalfAwayFromZero>},
        {"round_up", &roundWithRule<&units::roundHalfUp>},
    };
    int rc = define(db, "cint", 1, &wholeNumber);
    if (rc == SQLITE_OK)
        rc = define(db, "clng", 1, &wholeNumber);
    for (const Rounding& r : rules) {
        for (int argc = 1; argc <= 2 && rc == SQLITE_OK; ++argc)
            rc = define(db, r.name, argc, r.fn);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "decimal_total", 2, SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC,
                                        nullptr, nullptr, &decimalTotalStep, &decimalTotalFinal, nullptr);
    if (rc == SQLITE_OK)
        rc = define(db, "read_back_alike", -1, &readBackAlike);
    if (rc == SQLITE_OK)
        rc = define(db, "fold_case", 1, &foldCase);
    // The text follows the locale, so it is not deterministic across a program's life
    if (rc == SQLITE_OK)
        rc = define(db, "format_standard", 1, &formatStandard, false);
    return rc;
}

} // namespace platform
