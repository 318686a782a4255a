/*
 * Rolls a number text towards a target, frame by frame. ShowEffect reads the start from the text
 * itself and hands over to Begin, which fixes the step and arms the count. Update then advances it
 * until a step would overshoot or the time is up, and disarms it.
 */
#include "app/NumberUpdateEffect.h"

#include <string>

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"
#include "toolkit/Node.h"

namespace gp {

namespace {
// Below this distance a fifteenth would round to nothing: step by one instead.
constexpr int kFramesForLargeCounts = 15;
}  // namespace

void NumberUpdateEffect::ShowEffect(tk::Text& text, int finalNum, float duration) {
    tk::Node& node = text.GetNode();
    auto* effect = node.GetComponent<NumberUpdateEffect>();
    if (!effect) effect = &node.AddComponent<NumberUpdateEffect>();

    auto shown = plat::text::TryParseInt(text.text);
    if (!shown) {
        spdlog::error("this Text is no a Number text!");
        return;
    }
    // Begin relies on this exit: a distance of 0 would be given the step -1.
    if (*shown == finalNum) return;
    effect->Begin(text, *shown, finalNum, duration);
}

void NumberUpdateEffect::Begin(tk::Text& text, int startNum, int finalNum, float duration) {
    m_text = &text;
    textHandle_ = text.GetHandle<tk::Text>();
    m_startNum = startNum;
    m_endNum = finalNum;
    m_curNum = startNum;
    m_duration = duration;
    // Computed in 64 bits: the distance between two ints may not fit in one.
    long long distance = static_cast<long long>(finalNum) - startNum;
    if (distance >= -(kFramesForLargeCounts - 1) && distance <= kFramesForLargeCounts - 1) {
        perFrameNum = distance > 0 ? 1 : -1;
    } else {
        // From 0 to 100 the step is 100 / 15 = 6: sixteen frames reach 96, and the seventeenth
        // would give 102, so Update writes 100.
        perFrameNum = static_cast<int>(distance / kFramesForLargeCounts);
    }
    costTime = 0;
    isStart = true;
}

void NumberUpdateEffect::Update(float dt) {
    if (!isStart) return;
    if (!textHandle_) {
        isStart = false;
        return;
    }
    costTime += dt;
    WakeIn(0);  // the number rolls on every frame
    if (costTime < m_duration) {
        long long next = static_cast<long long>(m_curNum) + perFrameNum;
        // Landing exactly on the target is not yet passing it, so the count stops a frame later,
        // when the next step overshoots and is set back.
        bool passed = perFrameNum > 0 ? next > m_endNum : next < m_endNum;
        if (passed) {
            next = m_endNum;
            isStart = false;
        }
        m_curNum = static_cast<int>(next);
        m_text->text = std::to_string(m_curNum);
    } else {
        m_curNum = m_endNum;
        m_text->text = std::to_string(m_endNum);
        isStart = false;
    }
}

}  // namespace gp
