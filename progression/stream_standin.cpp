// Stand-in until the stream is built: a dry pond and a stream without debris to clear.
#include "progression/stream.h"

#include "ids/puzzle_ids.h"
#include "progression/puzzles.h"

void CPuzzleStream::ChangeBlockage(int32_t) {}
int32_t CPuzzleStream::GetBlockage() const {
    return 0;
}
bool CPuzzleStream::IsRestored() const {
    return IsPuzzleComplete(ePuzzleStreamRestored);
}
void CPuzzleStream::Work(int32_t) {}

CPuzzleStream& GetPuzzleStream() {
    static CPuzzleStream stream;
    return stream;
}
int32_t GetPondWaterClass() {
    return 0;
}
