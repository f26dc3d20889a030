#pragma once
// The argument record of an event that carries one value (a menu passes the index of the entry chosen).
#include <utility>

template <class T>
class InfoEventArgs {
public:
    /// `info` takes T's default value.
    InfoEventArgs() : info() {}
    explicit InfoEventArgs(T info) : info(std::move(info)) {}

    T info;
};
