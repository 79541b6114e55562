/*
 * Builds a name from one of 24 surnames and one or two of 40 given characters. Each pick is a
 * separate draw from the caller's engine, so the engine's sequence alone decides the name.
 */
#include "scheduler/person_names.h"

#include <array>

namespace kestrin {

namespace {

constexpr std::array<const char*, 24> kSurnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵",
                                                   "吴", "周", "徐", "孙", "马", "朱", "胡", "郭",
                                                   "何", "高", "林", "罗", "郑", "梁", "谢", "宋"};
constexpr std::array<const char*, 40> kGivenChars = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "洋", "艳",
                                                     "勇", "军", "杰", "娟", "涛", "明", "超", "霞", "平", "刚",
                                                     "晨", "鑫", "婷", "华", "兰", "燕", "志", "东", "红", "文",
                                                     "建", "玉", "海", "春", "秀", "英", "国", "金", "云", "雪"};

// The engine value modulo the table size gives an index from 0 to bound − 1.
int draw(std::minstd_rand& engine, std::size_t bound) { return static_cast<int>(engine() % bound); }

}  // namespace

std::string RandomPersonName(std::minstd_rand& engine) {
    std::string name = kSurnames[draw(engine, kSurnames.size())];
    name += kGivenChars[draw(engine, kGivenChars.size())];
    // This coin draw also sets how far the engine moves: a 0 uses four draws in total and a 1 uses
    // three. Later names therefore shift with each outcome.
    if (draw(engine, 2) == 0) name += kGivenChars[draw(engine, kGivenChars.size())];
    return name;
}

}  // namespace kestrin
