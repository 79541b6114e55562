target_sources(kestrin_core PRIVATE
  reports/conflict_check.cpp
  reports/quality_report.cpp
  reports/list_export.cpp
  reports/quality_export.cpp
  reports/statistics.cpp
  reports/teacher_diagnosis.cpp
)
