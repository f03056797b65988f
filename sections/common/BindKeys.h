#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "SectionDescriptor.h"

// The values a grid or a series binds after the pair's B1..B4. A class whose
// grid or series binds anything but blanks there names each value in a
// struct of its own, one Key per parameter in the order of its bind list:
//
//   struct Keys {
//       [[no_unique_address]] section::NamedOnly<Keys> named = {};
//       section::Key<"B5"> rowLimit;
//       section::Key<"B6"> event;
//   };
//   static_assert(section::keysFollow<clsX::Keys>(kBinds));   // in the class's .cpp
//
// and a module writes clsX::Keys{.rowLimit = "5", .event = ""}: the
// positional form {"5", ""} does not build, nor do the designators swapped.
namespace section {

// Key values in bind order, as SectionData::bindPair takes them.
using Keys = std::vector<std::string>;

// A bind parameter's name as a template argument: Key<"B5">.
template <std::size_t N>
struct BindName {
    char text[N]{};
    consteval BindName(const char (&name)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = name[i];
    }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// The value bound to the key parameter Name.
template <BindName Name>
struct Key {
    static constexpr std::string_view kName = Name.view();
    Key(std::string text) : value(std::move(text)) {}
    Key(const char* text) : value(text) {}
    std::string value;
};

namespace detail {

template <class T>
struct IsKey : std::false_type {};
template <BindName N>
struct IsKey<Key<N>> : std::true_type {};

// A key struct holds its NamedOnly tag, which takes no room, and Keys alone.
template <class K>
consteval std::size_t keyCount()
{
    static_assert(sizeof(K) % sizeof(std::string) == 0, "a key struct holds its tag and section::Key members only");
    return sizeof(K) / sizeof(std::string);
}

// Calls f with the struct's Keys, in declaration order.
template <class K, class F>
constexpr decltype(auto) withKeys(const K& k, F&& f)
{
    constexpr std::size_t n = keyCount<K>();
    static_assert(n >= 1 && n <= 4, "a key struct holds one to four keys");
    if constexpr (n == 1) {
        const auto& [tag, a] = k;
        return f(a);
    } else if constexpr (n == 2) {
        const auto& [tag, a, b] = k;
        return f(a, b);
    } else if constexpr (n == 3) {
        const auto& [tag, a, b, c] = k;
        return f(a, b, c);
    } else {
        const auto& [tag, a, b, c, d] = k;
        return f(a, b, c, d);
    }
}

template <class... K>
struct KeyTypes {
    static_assert((IsKey<K>::value && ...), "every member of a key struct but its tag is a section::Key");
    static constexpr std::array<std::string_view, sizeof...(K)> kNames{K::kName...};
};

} // namespace detail

// A class's struct of named keys: an aggregate led by its NamedOnly tag.
template <class K>
concept KeyStruct = std::is_aggregate_v<K> && requires(const K& k) {
    { k.named } -> std::same_as<const NamedOnly<K>&>;
};

// The names of the struct's keys, in declaration order.
template <KeyStruct K>
constexpr auto keyNames()
{
    using Types = typename decltype(detail::withKeys(std::declval<const K&>(), [](const auto&... key) {
        return std::type_identity<detail::KeyTypes<std::remove_cvref_t<decltype(key)>...>>{};
    }))::type;
    return Types::kNames;
}

// Whether the struct names, in order, every key parameter of the bind list
// after B1..B4 (the parameters a class binds from keys, not computed).
template <KeyStruct K>
consteval bool keysFollow(std::span<const BindParam> binds)
{
    constexpr auto names = keyNames<K>();
    std::size_t k = 0;
    for (std::size_t i = 4; i < binds.size(); ++i) {
        if (binds[i].source != BindSource::Key)
            continue;
        if (k == names.size() || names[k] != binds[i].name)
            return false;
        ++k;
    }
    return k == names.size();
}

// The struct's values in bind order.
template <KeyStruct K>
Keys keysOf(const K& keys)
{
    (void)keyNames<K>(); // every member a Key
    return detail::withKeys(keys, [](const auto&... key) { return Keys{key.value...}; });
}

namespace detail {

template <class M>
struct KeyMember;
template <class K, BindName N>
struct KeyMember<Key<N> K::*> {
    using Struct = K;
    static constexpr std::string_view kName = Key<N>::kName;
};

} // namespace detail

// The place of the key `Member` names (&clsX::Keys::event) among its struct's
// keys, which is its place among the key values in bind order.
template <auto Member>
consteval std::size_t keyIndex()
{
    using M = detail::KeyMember<decltype(Member)>;
    static_assert(KeyStruct<typename M::Struct>, "a member of a class's Keys");
    constexpr auto names = keyNames<typename M::Struct>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == M::kName)
            return i;
    throw "a key its struct does not hold";
}

// The value a grid or a series gave for the key `Member` names, among the key
// values in bind order (what bindPair receives); "" where fewer were given,
// as bind() binds a key that has no value. A class that binds a key in
// another form than given reads its keys so, by name:
//   keyValue<&Keys::subobjectName>(keys)
template <auto Member>
std::string keyValue(std::span<const std::string> values)
{
    constexpr std::size_t i = keyIndex<Member>();
    return i < values.size() ? values[i] : std::string();
}

// What a grid or a series binds after B1..B4: none, a class's named keys,
// blanks, or the cells of a clicked row in the order its selector names
// them (cellKey<2, 1>).
class BoundKeys {
public:
    BoundKeys() = default;
    template <KeyStruct K>
    BoundKeys(const K& keys) : m_values(keysOf(keys))
    {
    }
    // n keys, each "".
    static BoundKeys blank(std::size_t n)
    {
        BoundKeys b;
        b.m_values.assign(n, std::string());
        return b;
    }
    static BoundKeys cells(Keys values)
    {
        BoundKeys b;
        b.m_values = std::move(values);
        return b;
    }
    const Keys& values() const { return m_values; }

private:
    Keys m_values;
};

} // namespace section
