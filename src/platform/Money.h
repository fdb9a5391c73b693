#pragma once
// An amount of money as the currency columns hold it: whole ten-thousandths.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace orv {

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromCents(int64_t cents) { return Money(cents * 100); }
    // Reads "12", "12.5", "-3.25", " 1,234.50 ", "$5"; nullopt when it is no number.
    static std::optional<Money> parse(const QString& text);
    // Reads a stored column value (INTEGER ten-thousandths); Null gives 0.
    static Money fromColumn(const QVariant& v) { return Money(v.isNull() ? 0 : v.toLongLong()); }

    constexpr int64_t units() const { return v_; }
    QVariant toColumn() const { return QVariant::fromValue<qlonglong>(v_); }
    // Fixed two decimals, rounded half away from zero: "12.50", "-3.00".
    QString toString2() const;

    constexpr Money operator+(Money o) const { return Money(v_ + o.v_); }
    constexpr Money operator-(Money o) const { return Money(v_ - o.v_); }
    constexpr Money operator*(int64_t n) const { return Money(v_ * n); }
    Money& operator+=(Money o) { v_ += o.v_; return *this; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(int64_t v) : v_(v) {}
    int64_t v_ = 0;
};

}  // namespace orv

// Amounts travel in report rows and fields as QVariants.
Q_DECLARE_METATYPE(orv::Money)
