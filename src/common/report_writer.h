// Report lines written by record formats.
//
// A write takes a record format such as "('REACH ',i4,1x,i8,1x,i5,47e12.4)"
// and a list of items (numbers, texts and runs of them) and renders the
// record into a large buffer: I, F, E, ES and A fields, X and T
// positioning, quoted texts, "/" and ":", repeat counts, reversion to the
// last top-level group.  A number that does not fit its field, and a
// value that is not a number (NaN, infinity), fills the field with
// asterisks.  Digits come from std::to_chars or from exact integer
// arithmetic on the value given: no printf, no iostreams, no locale, no
// allocation per line.
//
// The pieces: the numeric edits (numeric_edits.h), the output file
// (output_file.h), the text sink that formats records (text_sink.h) and
// the report files (report_file.h).
//
//   ReportFile rch;
//   rch.open("output.rch");
//   rch.write("('REACH ',i4,1x,i8,1x,i5,47e12.4)", j, subgis(j), iida, area, items(&col(1, j), ncol));
//   rch.line(" text written as it stands");
#pragma once

#include "common/output_file.h"
#include "common/report_file.h"
#include "common/text_sink.h"
