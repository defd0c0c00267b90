/*
 * Describes one card in memory, pairing a numeric effect with a price held as text; setters alter
 * this copy and store nothing.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One earning card of the gold store (EARNING_CARD).
class EntityProps {
public:
    // Name and price are moved in, while the numbers are copied.
    EntityProps(int32_t id, std::string name, int32_t effect, std::string price, int32_t status,
                int32_t sort)
        : _id(id),
          _name(std::move(name)),
          _effect(effect),
          _price(std::move(price)),
          _status(status),
          _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& Name() const { return _name; }
    void SetName(std::string value) { _name = std::move(value); }
    int32_t Effect() const { return _effect; }
    void SetEffect(int32_t value) { _effect = value; }
    // Text, not a number: parse it before comparing it with a balance. The reference stays valid
    // while this object lives.
    const std::string& Price() const { return _price; }
    void SetPrice(std::string value) { _price = std::move(value); }
    int32_t Status() const { return _status; }
    void SetStatus(int32_t value) { _status = value; }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    int32_t _id;
    std::string _name;
    int32_t _effect;
    std::string _price;
    int32_t _status;
    int32_t _sort;
};
