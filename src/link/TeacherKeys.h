#pragma once

// What a transfer asks and tells of the watch over the teacher's keys as its paste keys
// come due.
class TeacherKeys {
public:
    virtual ~TeacherKeys() = default;
    // Whether she pressed a key since her last request for a transfer.
    virtual bool movedOn() = 0;
    // The keys pressed in between are the program's own paste keys, not hers.
    virtual void ownKeysStarted() = 0;
    virtual void ownKeysEnded() = 0;
};
