/*
 * Holds the figures of one piece in memory: the constructor fills the eleven numbers, and the
 * accessors read or replace them one at a time, with no range check and no write to the database.
 */
#pragma once
#include <cstdint>

// One race track piece (MAP).
class EntityMap {
public:
    // Takes eleven arguments of the same type, so two swapped ones still compile; callers must
    // keep exactly this order. There is no default constructor, which means a piece can't exist
    // with unset numbers.
    EntityMap(int32_t id, int32_t level, int32_t style, int32_t type, int32_t peopleNum,
              int32_t successPeopleNum, int32_t obstacleNum, int32_t obstacleNotDeathNum,
              int32_t diamondNum, int32_t coinNum, int32_t sort)
        : _id(id),
          _level(level),
          _style(style),
          _type(type),
          _peopleNum(peopleNum),
          _successPeopleNum(successPeopleNum),
          _obstacleNum(obstacleNum),
          _obstacleNotDeathNum(obstacleNotDeathNum),
          _diamondNum(diamondNum),
          _coinNum(coinNum),
          _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    int32_t Level() const { return _level; }
    void SetLevel(int32_t value) { _level = value; }
    int32_t Style() const { return _style; }
    void SetStyle(int32_t value) { _style = value; }
    int32_t Type() const { return _type; }
    void SetType(int32_t value) { _type = value; }
    int32_t PeopleNum() const { return _peopleNum; }
    void SetPeopleNum(int32_t value) { _peopleNum = value; }
    // Stored independently of PeopleNum: changing one neither adjusts nor checks the other.
    int32_t SuccessPeopleNum() const { return _successPeopleNum; }
    void SetSuccessPeopleNum(int32_t value) { _successPeopleNum = value; }
    int32_t ObstacleNum() const { return _obstacleNum; }
    void SetObstacleNum(int32_t value) { _obstacleNum = value; }
    int32_t ObstacleNotDeathNum() const { return _obstacleNotDeathNum; }
    void SetObstacleNotDeathNum(int32_t value) { _obstacleNotDeathNum = value; }
    int32_t DiamondNum() const { return _diamondNum; }
    void SetDiamondNum(int32_t value) { _diamondNum = value; }
    int32_t CoinNum() const { return _coinNum; }
    void SetCoinNum(int32_t value) { _coinNum = value; }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    // Members are initialised in the order declared here, whatever the constructor's list says, so
    // keep the two in step when adding one.
    int32_t _id;
    int32_t _level;
    int32_t _style;
    int32_t _type;
    int32_t _peopleNum;
    int32_t _successPeopleNum;
    int32_t _obstacleNum;
    int32_t _obstacleNotDeathNum;
    int32_t _diamondNum;
    int32_t _coinNum;
    int32_t _sort;
};
