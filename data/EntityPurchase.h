/*
 * Keeps one pack's fields in memory, with no check on any value and no write-back from the
 * setters.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>

// One store pack (INAPP_PURCHASE); kept in the database, not used in play.
class EntityPurchase {
public:
    // The sku is taken by value and moved into place; the three trailing integers are
    // interchangeable to the compiler, so their order needs care.
    EntityPurchase(int32_t id, std::string sku, int32_t num, int32_t type, int32_t sort)
        : _id(id), _sku(std::move(sku)), _num(num), _type(type), _sort(sort) {}

    int32_t Id() const { return _id; }
    void SetId(int32_t value) { _id = value; }
    const std::string& Sku() const { return _sku; }
    void SetSku(std::string value) { _sku = std::move(value); }
    int32_t Num() const { return _num; }
    void SetNum(int32_t value) { _num = value; }
    int32_t Type() const { return _type; }
    void SetType(int32_t value) { _type = value; }
    int32_t Sort() const { return _sort; }
    void SetSort(int32_t value) { _sort = value; }

private:
    int32_t _id;
    std::string _sku;
    int32_t _num;
    int32_t _type;
    int32_t _sort;
};
