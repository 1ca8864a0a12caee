/*
 * Recycles GL timer queries: Begin takes one from the free list or generates it, and CollectFrame
 * reads each pending result into its pass's total and frees the query for reuse.
 */
#include "engine/render/PassTimer.h"

namespace hb::render {

PassTimer::~PassTimer() {
    for (const Pending& p : m_Pending) m_Free.push_back(p.query);
    if (!m_Free.empty()) glDeleteQueries(static_cast<GLsizei>(m_Free.size()), m_Free.data());
}

void PassTimer::Begin(DrawPass pass) {
    // GL allows one active GL_TIME_ELAPSED query, so a Begin inside an open stretch is dropped.
    if (!m_Enabled || m_Open) return;
    GLuint query = 0;
    if (m_Free.empty()) {
        glGenQueries(1, &query);
    } else {
        query = m_Free.back();
        m_Free.pop_back();
    }
    glBeginQuery(GL_TIME_ELAPSED, query);
    m_Pending.push_back({pass, query});
    m_Open = true;
}

void PassTimer::End() {
    if (!m_Open) return;
    glEndQuery(GL_TIME_ELAPSED);
    m_Open = false;
}

void PassTimer::CollectFrame() {
    if (!m_Enabled) return;
    // An open query has no result to read.
    End();
    for (const Pending& p : m_Pending) {
        GLuint64 elapsed = 0;
        glGetQueryObjectui64v(p.query, GL_QUERY_RESULT, &elapsed);
        m_Totals[static_cast<size_t>(p.pass)] += elapsed;
        m_Free.push_back(p.query);
    }
    m_Pending.clear();
    ++m_Frames;
}

}  // namespace hb::render
