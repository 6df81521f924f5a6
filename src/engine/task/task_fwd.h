/*
 * Forward-declares `Task` and holds its default argument, which may be given only once.
 */
#pragma once

namespace torv {
template <class T = void>
class Task;
}
