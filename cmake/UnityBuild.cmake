# Files compiled on their own in a unity build (see CMakeLists.txt): each
# defines a file-local name (a form's default instance, a connection or trail
# helper, a registration flag) that another file of its target defines too, and
# two such files in one batch would clash.  A new file that clashes fails the
# build with "redefinition of ..." or "... is ambiguous": add it here.  The
# test programs' main() stays an object of its own, so a benchmark that has
# its own main() does not pull it in with the other test helpers.
set(ORVAN_UNITY_SKIP_SRC
  src/cash/frmAddWalkIn.cpp
  src/cash/frmAssessment.cpp
  src/cash/frmAssessment_Save.cpp
  src/cash/frmCashPatient.cpp
  src/cash/frmListAssessment.cpp
  src/cash/frmOutPatient.cpp
  src/cash/frmPatients.cpp
  src/cash/frmWalkInUpdate.cpp
  src/core/ActionTrailWidget.cpp
  src/core/RightsFormsWidget.cpp
  src/outpatient/frmCommunication.cpp
  src/outpatient/frmOutRequest.cpp
  src/patients/frmDisplayOutPatient.cpp
  src/patients/frmListCashInPatient.cpp
  src/patients/frmListPatient.cpp
  src/patients/frmNebulization.cpp
  src/patients/frmPatientLedger.cpp
  src/patients/frmRePrinting.cpp
  src/platform/suite/clsDrug_Search.cpp
  src/platform/widgets/FlexGrid.cpp
  src/receivables/ReceivableEntrySave.cpp
  src/receivables/frmReceivableRequest.cpp
  src/requests/frmRequest.cpp
  src/requests/frmRequestBase.cpp
  src/requests/frmRequestLookups.cpp
  src/results/ResultEntryFormWidget.cpp
  src/results/frmResultInq.cpp
  src/results/frmResultVer2.cpp
  src/results/sites/GridResultWidget.cpp
  src/results/sites/TwoStageResultWidget.cpp
  src/shell/frmMainMenu_Commands.cpp
  src/supplies/RequestStatusWidget.cpp
  src/supplies/ReturnEntry.cpp
  src/supplies/ReturnRequestListWidget.cpp
  src/supplies/frmCSEntry.cpp
  src/supplies/frmPHEntry.cpp
  src/supplies/frmPendingReturnedItems.cpp
)
set(ORVAN_UNITY_SKIP_TESTS
  tests/support/TestMain.cpp
  tests/shell/report_templates_test.cpp
  tests/shell/reportcatalogue_test.cpp
  tests/supplies/return_road_test.cpp
  tests/patients/discharge_test.cpp
  tests/platform/database/procedure_checks_test.cpp
  tests/platform/database/reconnect_test.cpp
  tests/platform/widgets/flex_editor_layer_test.cpp
)

# orvan_unity_skip(list): marks the listed files of the calling directory.
function(orvan_unity_skip)
  foreach(f ${ARGN})
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
orvan_unity_skip(${ORVAN_UNITY_SKIP_SRC})

# A class of a file-local namespace used as a base in a batched file is fine:
# the file is still its own unit of meaning, only compiled with others.
if(CMAKE_UNITY_BUILD)
  add_compile_options(-Wno-subobject-linkage)
endif()
