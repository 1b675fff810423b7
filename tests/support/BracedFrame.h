#pragma once

// A frame of a beam and two columns, braced by the beam-column B1, the truss
// T1 and the damper D1, with a modal analysis M1 and the gravity analysis G1
// of the case DL, which loads node N3.
inline constexpr const char* kBracedFrameProject =
    "VORTAN\n"
    "Braced frame\n"
    "kN\n"
    "m\n"
    "ControlData    GeometricNL  1\n"
    "GUI_Analysis  ModeShape  M1  3  1  2  0.05  0.05  ON\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "GUI_GRID  XDIR  0  4\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0\n"
    "Node  N1 0 0 0\n"
    "Node  N2 4 0 0\n"
    "Node  N3 4 3 0\n"
    "Node  N4 0 3 0\n"
    "DOF  N1 -1 -1 -1 -1 -1 -1\n"
    "DOF  N2 -1 -1 -1 -1 -1 -1\n"
    "GUI_LoadPattern  NodalLoad  DL N3 10 0 0 0 0 0\n"
    "Element  BeamColumn   E1 N4 N3 R1 0 0 0  0 0 0  0  0\n"
    "Element  BeamColumn   E2 N1 N4 R1 0 0 0  0 0 0  0  0\n"
    "Element  BeamColumn   E3 N2 N3 R1 0 0 0  0 0 0  0  0\n"
    "Element  BeamColumn   B1 N1 N3 R1 0 0 0  0 0 0  0  0\n"
    "Element  Truss   T1 N2 N4 M1 0.12  0 0  0 0 0  0\n"
    "GUI_Element  Truss   T1 N2 N4 R1  0 0  0 0 0  0\n"
    "GUI_Element  VD_Element  D1 N1 N3 V1  0 0  0\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "GUI_LoadCase  DL\n"
    "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"
    "GUI_DAPMER_PROPERTIES  V1  KELVIN_MODEL  DEFINED_By_STIFFNESS  100  DEFINED_By_DAMPER  5  0.5\n"
    "STOP\n";
