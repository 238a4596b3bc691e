#pragma once
// Small observable values shared by many parts of the game.
#include <algorithm>
#include <vector>

#include "platform/event.h"

// A value that notifies its new value when an assignment changes it.
template <typename T>
class Variable {
  public:
    explicit Variable(T initial = T{}) : value(initial) {}
    Event<T> OnChange;
    T value;

    [[nodiscard]] const T& Value() const { return value; }
    void SetValue(const T& v) {
        if (v == value) return;
        value = v;
        OnChange(value);
    }
    Variable& operator=(const T& v) {
        SetValue(v);
        return *this;
    }
    operator const T&() const { return value; }
};

// A flag that is true while at least one holder holds it. Holders are compared by identity.
class VariableBool {
  public:
    VariableBool() { objects_.reserve(4); }  // holders come and go in play without allocating
    Event<bool> OnChange;

    void Add(const void* holder) {
        if (std::find(objects_.begin(), objects_.end(), holder) == objects_.end()) objects_.push_back(holder);
        Refresh();
    }
    void Remove(const void* holder) {
        std::erase(objects_, holder);
        Refresh();
    }
    void Clear() {
        objects_.clear();
        Refresh();
    }
    [[nodiscard]] bool Value() const { return value_; }
    operator bool() const { return value_; }

  private:
    void Refresh() {
        const bool now = !objects_.empty();
        if (now == value_) return;
        value_ = now;
        OnChange(value_);
    }
    std::vector<const void*> objects_;
    bool value_ = false;
};
