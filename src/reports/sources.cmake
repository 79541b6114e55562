target_sources(kestrin_core PRIVATE
  reports/conflict_check.cpp
  reports/reference_check.cpp
  reports/invariant_check.cpp
  reports/electives_check.cpp
  reports/student_week.cpp
  reports/clash_warning.cpp
  reports/quality_report.cpp
  reports/report_views.cpp
  reports/list_export.cpp
  reports/name_initials.cpp
  reports/name_initials_table.cpp
  reports/quality_export.cpp
  reports/statistics.cpp
  reports/teacher_diagnosis.cpp
)
