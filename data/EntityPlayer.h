/*
 * Keeps a snapshot of the player's progress, balances, income and settings as typed fields. The
 * constructor takes the full set at once, and the setters then change single fields of this copy,
 * so two snapshots read at different moments can disagree. No field is derived from another:
 * setting the level, for example, leaves the map order text as it was.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// The player row (PLAYER, ID 0) as read at one moment; changing it writes nothing.
class EntityPlayer {
public:
    // Several neighbours share a type (coin and diamond, the two incomes, the two times), so a
    // swapped pair compiles silently. Pass the arguments strictly in this order.
    EntityPlayer(int32_t id, std::string name, std::string coin, std::string diamond, int32_t carId,
                 int32_t level, std::string mapSort, int32_t rewardCarNum, int32_t safePeopleNum,
                 int32_t isFirstTime, double basicIncome, double temporaryIncome,
                 int64_t incomeFinishTime, int64_t outGameTime, int32_t playSound,
                 int32_t dbVersion)
        : _id(id),
          _name(std::move(name)),
          _coin(std::move(coin)),
          _diamond(std::move(diamond)),
          _carId(carId),
          _level(level),
          _mapSort(std::move(mapSort)),
          _rewardCarNum(rewardCarNum),
          _safePeopleNum(safePeopleNum),
          _isFirstTime(isFirstTime),
          _basicIncome(basicIncome),
          _temporaryIncome(temporaryIncome),
          _incomeFinishTime(incomeFinishTime),
          _outGameTime(outGameTime),
          _playSound(playSound),
          _dbVersion(dbVersion) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    // The balance is text, so it has to be parsed before any arithmetic or numeric comparison: as
    // strings, "9" sorts after "10". The same goes for Diamond.
    const std::string& Coin() const { return _coin; }
    void SetCoin(std::string value) { _coin = std::move(value); }
    const std::string& Diamond() const { return _diamond; }
    void SetDiamond(std::string value) { _diamond = std::move(value); }
    int32_t CarId() const { return _carId; }
    void SetCarId(int32_t value) { _carId = value; }
    int32_t Level() const { return _level; }
    void SetLevel(int32_t value) { _level = value; }
    const std::string& MapSort() const { return _mapSort; }
    void SetMapSort(std::string value) { _mapSort = std::move(value); }
    int32_t RewardCarNum() const { return _rewardCarNum; }
    void SetRewardCarNum(int32_t value) { _rewardCarNum = value; }
    int32_t SafePeopleNum() const { return _safePeopleNum; }
    void SetSafePeopleNum(int32_t value) { _safePeopleNum = value; }
    int32_t IsFirstTime() const { return _isFirstTime; }
    void SetIsFirstTime(int32_t value) { _isFirstTime = value; }
    double BasicIncome() const { return _basicIncome; }
    void SetBasicIncome(double value) { _basicIncome = value; }
    double TemporaryIncome() const { return _temporaryIncome; }
    void SetTemporaryIncome(double value) { _temporaryIncome = value; }
    // The two times are 64-bit, unlike the other integers here; storing the result in an int32_t
    // would cut off larger values.
    int64_t IncomeFinishTime() const { return _incomeFinishTime; }
    void SetIncomeFinishTime(int64_t value) { _incomeFinishTime = value; }
    int64_t OutGameTime() const { return _outGameTime; }
    void SetOutGameTime(int64_t value) { _outGameTime = value; }
    int32_t PlaySound() const { return _playSound; }
    void SetPlaySound(int32_t value) { _playSound = value; }
    // Starts with a lower-case letter, unlike the other getters, while its setter is SetDbVersion.
    int32_t dbVersion() const { return _dbVersion; }
    void SetDbVersion(int32_t value) { _dbVersion = value; }

private:
    int32_t _id;
    std::string _name;
    std::string _coin;
    std::string _diamond;
    int32_t _carId;
    int32_t _level;
    std::string _mapSort;
    int32_t _rewardCarNum;
    int32_t _safePeopleNum;
    int32_t _isFirstTime;
    // The two incomes are kept apart as doubles; nothing here adds them up or ends the temporary
    // one.
    double _basicIncome;
    double _temporaryIncome;
    int64_t _incomeFinishTime;
    int64_t _outGameTime;
    int32_t _playSound;
    int32_t _dbVersion;
};
