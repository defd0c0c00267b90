#pragma once
#include <string>

// A reward of coins or diamonds from a popup, the check-in, a task, the offline payout, the
// wheel or a video: credited to the wallet at once, in the same step as its claim, then
// announced on the bus (FeiJinBi / FeiZuanShi) for the flying icons and the counter, which are
// only the picture. Quitting while the icons fly loses nothing.
namespace RewardFlight {
void Coins(const std::string& amount);
void Diamonds(const std::string& amount);
}  // namespace RewardFlight
