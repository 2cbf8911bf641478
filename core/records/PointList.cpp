#include "core/records/PointList.h"

#include <algorithm>

PointList::PointList(std::initializer_list<FP> points)
{
    *this = points;
}

PointList::PointList(const PointList& other)
    : m_blocks(other.m_blocks), m_starts(other.m_starts), m_size(other.m_size),
      m_hint(other.m_hint.load(std::memory_order_relaxed))
{
}

PointList& PointList::operator=(const PointList& other)
{
    if (this != &other) {
        m_blocks = other.m_blocks;
        m_starts = other.m_starts;
        m_size = other.m_size;
        m_hint.store(other.m_hint.load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    return *this;
}

PointList& PointList::operator=(std::initializer_list<FP> points)
{
    return *this = QVector<FP>(points);
}

PointList& PointList::operator=(const QVector<FP>& points)
{
    clear();
    append(points);
    return *this;
}

int PointList::locateFrom(int b, int k) const
{
    const int n = m_blocks.size();
    if (b < n && m_starts[b] <= k) {
        if (k < m_starts[b] + m_blocks[b].size())
            return b;
        if (b + 1 < n && k < m_starts[b + 1] + m_blocks[b + 1].size())
            return b + 1;
    }
    return int(std::upper_bound(m_starts.constBegin(), m_starts.constEnd(), k) - m_starts.constBegin()) - 1;
}

int PointList::locate(int k) const
{
    const int hint = m_hint.load(std::memory_order_relaxed);
    const int b = locateFrom(hint, k);
    if (b != hint)
        m_hint.store(b, std::memory_order_relaxed);
    return b;
}

const FP& PointList::Cursor::at(int k)
{
    Q_ASSERT_X(k >= 0 && k < m_list->m_size, "PointList::Cursor::at", "index out of range");
    m_b = m_list->locateFrom(m_b, k);
    return m_list->m_blocks.at(m_b).at(k - m_list->m_starts.at(m_b));
}

const FP& PointList::at(int k) const
{
    Q_ASSERT_X(k >= 0 && k < m_size, "PointList::at", "index out of range");
    const int b = locate(k);
    return m_blocks.at(b).at(k - m_starts.at(b));
}

FP& PointList::operator[](int k)
{
    Q_ASSERT_X(k >= 0 && k < m_size, "PointList::operator[]", "index out of range");
    const int b = locate(k);
    return m_blocks[b][k - m_starts.at(b)];
}

FP& PointList::last()
{
    return m_blocks.last().last();
}

void PointList::append(const FP& fp)
{
    if (!m_blocks.isEmpty()) {
        QVector<FP>& tail = m_blocks.last();
        // A block shared with a stroke stays as it is; new points start one of their own.
        if (tail.isDetached()) {
            tail.append(fp);
            ++m_size;
            return;
        }
    }
    m_blocks.append(QVector<FP>{fp});
    m_starts.append(m_size);
    ++m_size;
}

void PointList::append(const QVector<FP>& block)
{
    if (block.isEmpty())
        return;
    m_blocks.append(block);
    m_starts.append(m_size);
    m_size += block.size();
}

void PointList::remove(int pos, int n)
{
    pos = qBound(0, pos, m_size);
    n = qBound(0, n, m_size - pos);
    if (n == 0)
        return;
    const int end = pos + n;
    QVector<QVector<FP>> kept;
    kept.reserve(m_blocks.size());
    for (int b = 0; b < m_blocks.size(); ++b) {
        const QVector<FP>& block = m_blocks.at(b);
        const int s = m_starts.at(b);
        const int e = s + block.size();
        if (e <= pos || s >= end) {
            kept.append(block);
            continue;
        }
        const int from = qMax(pos, s) - s;
        const int to = qMin(end, e) - s;
        if (from == 0 && to == block.size())
            continue;
        QVector<FP> rest = block;
        rest.remove(from, to - from);
        kept.append(rest);
    }
    m_blocks = kept;
    rebuildStarts();
}

void PointList::clear()
{
    m_blocks.clear();
    m_starts.clear();
    m_size = 0;
    m_hint.store(0, std::memory_order_relaxed);
}

QVector<FP> PointList::toVector() const
{
    QVector<FP> all;
    all.reserve(m_size);
    for (const QVector<FP>& block : m_blocks)
        all += block;
    return all;
}

void PointList::rebuildStarts()
{
    m_starts.resize(m_blocks.size());
    m_size = 0;
    for (int b = 0; b < m_blocks.size(); ++b) {
        m_starts[b] = m_size;
        m_size += m_blocks[b].size();
    }
    m_hint.store(0, std::memory_order_relaxed);
}

bool operator==(const PointList& a, const PointList& b)
{
    if (a.size() != b.size())
        return false;
    auto i = b.begin();
    for (const FP& fp : a) {
        const FP& o = *i++;
        if (fp.EI != o.EI || fp.MP != o.MP || fp.PS != o.PS || fp.MA != o.MA || fp.SX != o.SX ||
            fp.SY != o.SY || fp.MX != o.MX || fp.MY != o.MY)
            return false;
    }
    return true;
}
