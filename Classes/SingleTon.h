#pragma once

// The base of the game's singletons. The one instance of T is a
// function-local static: made on the first getInstance, destroyed at process
// exit. T needs a default constructor that SingleTon can reach.
template <typename T>
class SingleTon {
public:
    virtual ~SingleTon() = default;

    static T* getInstance()
    {
        static T instance;
        return &instance;
    }
};
