// Speed of the two big-number operations that run most often: the short form on every label
// refresh and the exact addition on every income tick.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Formula.h"

namespace {
const std::string kBalance = "1234567890123456789012345";  // 25 digits, a late-game balance
const std::string kTick = "9876543210987654321098";

void BM_Conversion25Digits(benchmark::State& state) {
    Formula& formula = Formula::GetInstance();
    for (auto _ : state) benchmark::DoNotOptimize(formula.Conversion(kBalance));
}
BENCHMARK(BM_Conversion25Digits);

void BM_Conversion45Digits(benchmark::State& state) {
    Formula& formula = Formula::GetInstance();
    const std::string amount = kBalance + "12345678901234567890";
    for (auto _ : state) benchmark::DoNotOptimize(formula.Conversion(amount));
}
BENCHMARK(BM_Conversion45Digits);

void BM_Add25Digits(benchmark::State& state) {
    Formula& formula = Formula::GetInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(formula.NumberAddOrSubCalculation(kBalance, kTick, true));
}
BENCHMARK(BM_Add25Digits);

void BM_Subtract25Digits(benchmark::State& state) {
    Formula& formula = Formula::GetInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(formula.NumberAddOrSubCalculation(kBalance, kTick, false));
}
BENCHMARK(BM_Subtract25Digits);

void BM_Multiply25By3Digits(benchmark::State& state) {
    Formula& formula = Formula::GetInstance();
    for (auto _ : state) benchmark::DoNotOptimize(formula.Multiply(kBalance, "170"));
}
BENCHMARK(BM_Multiply25By3Digits);
}  // namespace
