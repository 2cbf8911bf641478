#pragma once

#include "core/records/EventRecords.h"

#include <QVector>

#include <atomic>
#include <initializer_list>
#include <iterator>

// The points of one drawing instance in drawing order, held as blocks. A
// block appended whole shares its data with the list it came from (a stroke
// of the per-stroke map), so an opened project keeps each point once; a
// block is copied only when one side changes it.
class PointList
{
public:
    PointList() = default;
    PointList(std::initializer_list<FP> points);
    PointList(const PointList& other);
    PointList& operator=(const PointList& other);
    PointList& operator=(std::initializer_list<FP> points);
    PointList& operator=(const QVector<FP>& points);

    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    const FP& at(int k) const;
    const FP& operator[](int k) const { return at(k); }
    // Copies the block holding k when it is shared.
    FP& operator[](int k);
    const FP& first() const { return at(0); }
    const FP& last() const { return m_blocks.constLast().constLast(); }
    FP& first() { return (*this)[0]; }
    FP& last();

    void append(const FP& fp);
    // Takes the points as a block of their own, sharing their data.
    void append(const QVector<FP>& block);
    PointList& operator+=(const QVector<FP>& block)
    {
        append(block);
        return *this;
    }
    void remove(int pos, int n);
    void clear();

    QVector<FP> toVector() const;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = FP;
        using difference_type = std::ptrdiff_t;
        using pointer = const FP*;
        using reference = const FP&;

        const_iterator() = default;
        const_iterator(const QVector<FP>* blocks, int b) : m_blocks(blocks), m_b(b) {}
        const FP& operator*() const { return m_blocks[m_b].at(m_off); }
        const FP* operator->() const { return &**this; }
        const_iterator& operator++()
        {
            if (++m_off == m_blocks[m_b].size()) {
                m_off = 0;
                ++m_b;
            }
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& o) const { return m_b == o.m_b && m_off == o.m_off; }
        bool operator!=(const const_iterator& o) const { return !(*this == o); }

    private:
        const QVector<FP>* m_blocks = nullptr;
        int m_b = 0;
        int m_off = 0;
    };
    // Reading only: a write through an iterator would have to copy blocks
    // that a read leaves shared.
    const_iterator begin() const { return const_iterator(m_blocks.constData(), 0); }
    const_iterator end() const { return const_iterator(m_blocks.constData(), m_blocks.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    // Reads points by index for one reader, mostly in rising order (a
    // writer thread walking its page's points), keeping its place itself
    // rather than in the list, which other threads read too.
    class Cursor
    {
    public:
        explicit Cursor(const PointList& list) : m_list(&list) {}
        const FP& at(int k);

    private:
        const PointList* m_list;
        int m_b = 0;
    };

private:
    int locate(int k) const;
    int locateFrom(int b, int k) const;
    void rebuildStarts();

    QVector<QVector<FP>> m_blocks; // never an empty block
    QVector<int> m_starts;         // index of each block's first point
    int m_size = 0;
    // Block of the last look-up: lists are mostly read in order.
    mutable std::atomic<int> m_hint{0};
};

bool operator==(const PointList& a, const PointList& b);
inline bool operator!=(const PointList& a, const PointList& b)
{
    return !(a == b);
}
