#pragma once
// Generational handles. Every GameObject and component is an Object with a handle (slot,
// generation) in its World's ObjectTable. A Ref<T> tests false once its target is destroyed
// and never dereferences freed memory: `if (!GamePlayer)` is the whole existence check.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace gs {

class World;
class ObjectTable;

struct Handle {
    uint32_t index = 0; // 0 is the null slot
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(Handle, Handle) = default;
};

// Base of GameObject and Component: identity and the world it lives in.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    Handle handle() const { return handle_; }
    World& world() const {
        assert(world_);
        return *world_;
    }
    const ObjectTable* table() const { return table_; }

private:
    friend class ObjectTable;
    World* world_ = nullptr;
    ObjectTable* table_ = nullptr;
    Handle handle_;
};

// Slot storage with generation counters. Does not own the objects.
class ObjectTable {
public:
    explicit ObjectTable(World& world) : world_(world) { slots_.push_back({}); }

    Object* resolve(Handle h) const noexcept {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }

    void insert(Object& object) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].object = &object;
        object.world_ = &world_;
        object.table_ = this;
        object.handle_ = {index, slots_[index].generation};
    }

    // The handle stops resolving at once; the slot is reused with a new generation.
    void erase(Object& object) {
        Slot& s = slots_[object.handle_.index];
        s.object = nullptr;
        if (++s.generation == 0) s.generation = 1;
        free_.push_back(object.handle_.index);
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    World& world_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

namespace detail {
[[noreturn]] void deadRef();
} // namespace detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { // NOLINT: implicit on purpose, `Ref<GameObject> r = &go;`
        if (target) {
            table_ = target->table();
            handle_ = target->handle();
        }
    }
    Ref(T& target) : Ref(&target) {} // NOLINT
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : table_(other.table()), handle_(other.handle()) {} // NOLINT

    // The target, or nullptr once it is destroyed.
    T* get() const {
        static_assert(std::is_base_of_v<Object, T>);
        return table_ ? static_cast<T*>(table_->resolve(handle_)) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Dereferencing an empty Ref is a programming error and stops the program with a message,
    // in every build (never undefined behaviour). Test with `if (ref)` first.
    T* operator->() const {
        T* t = get();
        if (!t) detail::deadRef();
        return t;
    }
    T& operator*() const { return *operator->(); }

    // Narrows to a derived type; empty when the target is not a U.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    Handle handle() const { return handle_; }
    const ObjectTable* table() const { return table_; }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.table_ == b.table_ && a.handle_ == b.handle_;
    }

private:
    const ObjectTable* table_ = nullptr;
    Handle handle_;
};

} // namespace gs
