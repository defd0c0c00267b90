#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

// One optional argument of a call by name (messages, timed calls, animation events).
using MethodArg = std::variant<std::monostate, int, float, std::string>;

// The methods a component lets others call by name. Each component class lists its own in
// Component::RegisterMethods; nothing is reachable by name unless it is listed there.
class Methods {
public:
    void Add(const std::string& name, std::function<void()> fn) {
        table_[name] = [f = std::move(fn)](const MethodArg&) { f(); };
    }
    void AddWithArg(const std::string& name, std::function<void(const MethodArg&)> fn) {
        table_[name] = std::move(fn);
    }
    bool Has(const std::string& name) const { return table_.count(name) != 0; }
    // False when no method of that name is listed.
    bool Call(const std::string& name, const MethodArg& arg) const {
        auto it = table_.find(name);
        if (it == table_.end()) return false;
        it->second(arg);
        return true;
    }

private:
    std::unordered_map<std::string, std::function<void(const MethodArg&)>> table_;
};

}  // namespace engine
