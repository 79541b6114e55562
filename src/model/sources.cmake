target_sources(kestrin_core PRIVATE
  model/time_grid.cpp
  model/grids.cpp
  model/school_model.cpp
  model/cell_ops.cpp
  model/cell_text.cpp
  model/lesson_text_ops.cpp
  model/electives.cpp
)
