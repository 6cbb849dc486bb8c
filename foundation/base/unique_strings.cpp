/*
 * Builds strings from two numbers in base 36, a seed fixed at construction and a counter that
 * rises with each call. TL1UniqueStringGenerator owns both the number source and the coder. It
 * encodes the seed once and joins the next counter value to it in NewString.
 */
#include "foundation/base/unique_strings.h"

#include <algorithm>

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kBase = 36;

}  // namespace

TL1UniqueNumberPairGenerator::TL1UniqueNumberPairGenerator() : seed_(SeedOf(LocalNow())) {}

std::int32_t TL1UniqueNumberPairGenerator::SeedOf(const std::tm& t) {
    const std::int32_t year = t.tm_year + 1900;
    // Taking the year mod 50 keeps the sum within 32 bits; its largest value is about 1.58
    // billion.
    return ((year % 50) * 366 + (t.tm_mon + 1) * 31 + t.tm_mday) * 86400 + t.tm_hour * 3600 + t.tm_min * 60 +
           t.tm_sec;
}

std::string TL1IntegerPairToStringCoder::IntegerToString(std::int32_t n) const {
    if (n < 0) RaisePreconditionViolated("TL1IntegerPairToStringCoder.IntegerToString", "Negative numbers not allowed.");
    if (n == 0) return "0";
    std::string digits;
    // Digits come out lowest first, hence the reversal: 71 gives "Z", then "1", and becomes "1Z".
    for (; n > 0; n /= kBase) digits += kDigits[n % kBase];
    std::reverse(digits.begin(), digits.end());
    return digits;
}

// seedText_ is declared last in the class, so the generator and coder it uses already exist.
TL1UniqueStringGenerator::TL1UniqueStringGenerator()
    : generator_(std::make_unique<TL1UniqueNumberPairGenerator>()),
      coder_(std::make_unique<TL1IntegerPairToStringCoder>()),
      seedText_(coder_->IntegerToString(generator_->Seed())) {}

TL1UniqueStringGenerator::TL1UniqueStringGenerator(std::int32_t seed)
    : generator_(std::make_unique<TL1UniqueNumberPairGenerator>(seed)),
      coder_(std::make_unique<TL1IntegerPairToStringCoder>()),
      seedText_(coder_->IntegerToString(generator_->Seed())) {}

std::string TL1UniqueStringGenerator::NewString() {
    return seedText_ + coder_->Separator() + coder_->IntegerToString(generator_->Next());
}

}  // namespace vessaro
