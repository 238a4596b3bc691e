#pragma once
// The owner of the game's per-session state. A session is one life of the game application (GameApp, from
// its construction to its destruction; in the tests, also every test). Every static that changes while the
// game runs is declared as a SessionStatic<T>: it joins the registry where it is declared, keeps its initial
// value, and is put back to it when the session closes, so that the next session starts as a new process
// would, with no list of statics to keep. What truly outlives a session (the folders named on the command
// line, the log sink a test harness installs, caches of read-only assets, the component registry) stays a
// plain static, each listed with its reason in tools/checks/statics, which fails on any other.
#include <cstddef>
#include <type_traits>
#include <utility>

class SessionState {
  public:
    using ResetFn = void (*)(void* object);
    // SessionStatic's constructor and destructor: static initialisation, or the first call of a function
    // that holds one.
    static void Join(void* object, ResetFn reset);
    static void Leave(void* object);
    // GameApp's constructor. It resets nothing: what the caller set up before (the data folder, a test's
    // file system or clock) belongs to this session, and the previous session was reset when it closed.
    static void Open();
    // GameApp's destructor: resets everything, then no session is open.
    static void Close();
    [[nodiscard]] static bool IsOpen();
    // Puts every joined static back to its initial value, the last joined first (as their destruction
    // would run, so a singleton goes before the notifications it unsubscribes from). Singletons held by a
    // SessionStatic are destroyed here.
    static void ResetAll();
    [[nodiscard]] static std::size_t JoinedCount();
};

namespace session_detail {
// The value a static is put back to. A type that cannot be copied (a singleton's owner) starts empty and
// goes back to empty.
template <typename T, bool Copyable = std::is_copy_constructible_v<T>&& std::is_copy_assignable_v<T>>
struct Initial {
    explicit Initial(const T& v) : value(v) {}
    void RestoreInto(T& target) const { target = value; }
    T value;
};
template <typename T>
struct Initial<T, false> {
    explicit Initial(const T&) {}
    static void RestoreInto(T& target) { target = T{}; }
};
template <typename T>
inline constexpr bool kCopyable = std::is_copy_constructible_v<T>&& std::is_copy_assignable_v<T>;
}  // namespace session_detail

// A static of the session. A class type (a container, a notification, a vector, a singleton's unique_ptr)
// is-a T, so that its members are used as before; a scalar, enum or pointer converts to and assigns like T.
// Declared where the plain static was: `static inline SessionStatic<bool> HasLoaded = false;`.
template <typename T, bool IsClass = std::is_class_v<T>>
class SessionStatic;

template <typename T>
class SessionStatic<T, true> : public T {
  public:
    template <typename... A>
    requires(!(sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, SessionStatic> && ...)))
        SessionStatic(A&&... args)
        : T{std::forward<A>(args)...}, initial_(static_cast<const T&>(*this)) {
        static_assert(session_detail::kCopyable<T> || sizeof...(A) == 0,
                      "a session static that cannot be copied must start empty: it is reset to T{}");
        SessionState::Join(this, &Restore);
    }
    ~SessionStatic() { SessionState::Leave(this); }
    SessionStatic(const SessionStatic&) = delete;
    // Takes a volatile reference only so that `x = {}` (which cannot bind to it) means T{}, not an
    // ambiguous choice between a T and another session static.
    SessionStatic& operator=(const volatile SessionStatic& other) {
        static_cast<T&>(*this) = static_cast<const T&>(const_cast<const SessionStatic&>(other));
        return *this;
    }
    SessionStatic& operator=(const T& v) {
        static_cast<T&>(*this) = v;
        return *this;
    }
    SessionStatic& operator=(T&& v) {
        static_cast<T&>(*this) = std::move(v);
        return *this;
    }
    template <typename U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, T> && std::is_assignable_v<T&, U&&>) SessionStatic&
    operator=(U&& v) {
        static_cast<T&>(*this) = std::forward<U>(v);
        return *this;
    }

  private:
    static void Restore(void* object) {
        auto* self = static_cast<SessionStatic*>(object);
        self->initial_.RestoreInto(static_cast<T&>(*self));
    }
    session_detail::Initial<T> initial_;
};

template <typename T>
class SessionStatic<T, false> {
  public:
    SessionStatic(T initial = T{}) : value_(initial), initial_(initial) {
        SessionState::Join(this, &Restore);
    }
    ~SessionStatic() { SessionState::Leave(this); }
    SessionStatic(const SessionStatic&) = delete;
    SessionStatic& operator=(const SessionStatic& other) {
        value_ = other.value_;
        return *this;
    }
    SessionStatic& operator=(T v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }
    // A hook: called as the function it points to.
    template <typename... A>
    requires(std::is_pointer_v<T>&& std::is_function_v<std::remove_pointer_t<T>>) decltype(auto) operator()(
        A&&... args) const {
        return value_(std::forward<A>(args)...);
    }

    template <typename U>
    SessionStatic& operator+=(const U& v) {
        value_ += v;
        return *this;
    }
    template <typename U>
    SessionStatic& operator-=(const U& v) {
        value_ -= v;
        return *this;
    }
    template <typename U>
    SessionStatic& operator*=(const U& v) {
        value_ *= v;
        return *this;
    }
    template <typename U>
    SessionStatic& operator/=(const U& v) {
        value_ /= v;
        return *this;
    }
    template <typename U>
    SessionStatic& operator|=(const U& v) {
        value_ |= v;
        return *this;
    }
    template <typename U>
    SessionStatic& operator&=(const U& v) {
        value_ &= v;
        return *this;
    }
    SessionStatic& operator++() {
        ++value_;
        return *this;
    }
    SessionStatic& operator--() {
        --value_;
        return *this;
    }
    T operator++(int) { return value_++; }
    T operator--(int) { return value_--; }

  private:
    static void Restore(void* object) {
        auto* self = static_cast<SessionStatic*>(object);
        self->value_ = self->initial_;
    }
    T value_;
    T initial_;
};
