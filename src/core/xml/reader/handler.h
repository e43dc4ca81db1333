// Callbacks of the XML reader: an object and a function that calls one of its members.
//
// A handler is two words, made once per reader object and copied freely; calling one is an
// indirect call, with nothing allocated. The engine calls element handlers and end callbacks
// as CHandler, and hands character data to a CTextSink.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace flt::xml {

struct CHandler {
    void* object = nullptr;
    void (*invoke)(void* object) = nullptr;

    explicit operator bool() const { return invoke != nullptr; }
    void operator()() const { invoke(object); }
    friend bool operator==(const CHandler&, const CHandler&) = default;
};

struct CTextSink {
    void* object = nullptr;
    void (*invoke)(void* object, std::u16string_view text) = nullptr;

    explicit operator bool() const { return invoke != nullptr; }
    void operator()(std::u16string_view text) const { invoke(object, text); }
    friend bool operator==(const CTextSink&, const CTextSink&) = default;
};

namespace detail {

template <class T, auto Callback>
void InvokeHandler(void* object) {
    T& target = *static_cast<T*>(object);
    if constexpr (std::is_member_function_pointer_v<decltype(Callback)>) {
        (target.*Callback)();
    } else {
        Callback(target);
    }
}

template <class T, auto Callback>
void InvokeTextSink(void* object, std::u16string_view text) {
    T& target = *static_cast<T*>(object);
    if constexpr (std::is_member_function_pointer_v<decltype(Callback)>) {
        (target.*Callback)(text);
    } else {
        Callback(target, text);
    }
}

inline void AppendText(std::u16string& target, std::u16string_view text) { target.append(text); }

}  // namespace detail

// MakeHandler<&CStylesReader::OnStyleChild>(this), or with a plain function void F(T&).
template <auto Callback, class T>
CHandler MakeHandler(T* object) {
    static_assert(std::is_invocable_v<decltype(Callback), T&>, "a handler takes no argument");
    return CHandler{object, &detail::InvokeHandler<T, Callback>};
}

// MakeTextSink<&CFieldReader::OnInstruction>(this), or with a plain function
// void F(T&, std::u16string_view).
template <auto Callback, class T>
CTextSink MakeTextSink(T* object) {
    static_assert(std::is_invocable_v<decltype(Callback), T&, std::u16string_view>, "a text sink takes the text");
    return CTextSink{object, &detail::InvokeTextSink<T, Callback>};
}

// A sink that appends all text to `target`.
inline CTextSink MakeAppendingSink(std::u16string& target) { return MakeTextSink<&detail::AppendText>(&target); }

}  // namespace flt::xml
