// Data kept after the last regular section of the project file. A reader
// of the regular sections stops before it, so older programs open the file
// unchanged. Each part is a name, a byte length and that many bytes; a part
// with a name this program does not know is passed over.
#pragma once

#include "model/school_model.h"
#include "persist/byte_stream.h"

namespace kestrin {

// The name of the part holding students, choices and teaching classes.
inline constexpr std::string_view kElectivesPart = "选班排课";
// The name of the part holding the teachers' look-up codes: the teacher
// records of the regular sections have no place for them.
inline constexpr std::string_view kAccessCodesPart = "教师查询码";
// The students' look-up codes, after the electives part they belong to.
inline constexpr std::string_view kStudentCodesPart = "学生查询码";

// Writes the parts the model has (none for a school without students and
// without look-up codes).
void WriteAppendedParts(ByteWriter& w, TextCodec& codec, const SchoolModel& model);
// Reads the parts up to the end of the file into the model. A damaged part
// ends the read with CorruptFile.
void ReadAppendedParts(ByteReader& r, TextCodec& codec, SchoolModel& model);

}  // namespace kestrin
