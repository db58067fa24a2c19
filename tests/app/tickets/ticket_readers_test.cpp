/*
 * Checks how the ticket models read JSON and write request bodies, with no server involved. The
 * ticket cases each alter a new copy of one complete ticket, then either inspect the model or
 * expect FormatError; the master data test breaks copies of a valid document in the same way. The
 * reply test covers the defaults for absent keys. The last test compares request bodies as exact
 * text, so key order, fixed zeros and the difference between numbers and text all count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/data/model/shared/format_error.h"
#include "app/data/model/tickets/ticket_add_images_model.h"
#include "app/data/model/tickets/ticket_cancel_model.h"
#include "app/data/model/tickets/ticket_close_model.h"
#include "app/data/model/tickets/ticket_gallery_full_image_model.h"
#include "app/data/model/tickets/ticket_list_model.h"
#include "app/data/model/tickets/ticket_master_model.h"
#include "app/data/model/tickets/ticket_new_model.h"
#include "app/data/model/tickets/ticket_new_response_model.h"
#include "app/data/model/tickets/ticket_reply_model.h"
#include "app/data/model/tickets/ticket_status_model.h"

namespace {

using Json = nlohmann::ordered_json;

// The outer braces become a JSON object because each element is a pair that starts with a string;
// one entry of another shape would turn the whole value into an array.
Json fullTicket() {
  return {{"record_id", 104},
          {"ticket_status_id", 3},
          {"ticket_status", "In Progress"},
          {"action_count", "3"},
          {"last_action_name", "Repair"},
          {"subject", "Chiller"},
          {"ticket_purpose_id", 2},
          {"ticket_purpose", "Repair"},
          {"ticket_priority_id", 3},
          {"ticket_priority", "High"},
          {"description", "Too much"},
          {"device_type_id", 4},
          {"device_type", "Energy Meter"},
          {"device_name", "Chiller 2"},
          {"datapoint_id", 4001},
          {"sensor_number", 2},
          {"latitude", 53.5},
          {"longitude", 10},
          {"altitude", 1.25},
          {"workflow_name", "Standard"},
          {"workflow_id", 1},
          {"assigned_user", "Dana"},
          {"contract_name", "C"},
          {"creation_from", "App"},
          {"creation_date", "2024-05-04 09:00:00"},
          {"time_since_creation", "x"},
          {"delete_status", 1}};
}

TEST(TicketReaders, TicketDefaultsRequiredKeysAndDerivedFlags) {
  // With reads true, check runs on the model. With reads false, the change must make fromJson
  // throw, and check is not called.
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    bool reads;
    std::function<void(const TicketListModel&)> check;
  };
  const auto nothing = [](const TicketListModel&) {};
  const std::vector<Case> cases{
      {"complete", [](Json&) {}, true,
       [](const TicketListModel& t) {
         EXPECT_EQ(t.recordId, 104);
         EXPECT_EQ(t.actionCount, "3");
         EXPECT_EQ(t.longitude, 10.0) << "an integer is a number too";
         EXPECT_EQ(t.altitude, 1.25);
         EXPECT_EQ(t.deleteStatus, 1);
         // Status 3 sets neither flag. The cases for 5 and 8 below sit on either side of 6 and 7,
         // so a comparison such as "6 or more" would be caught.
         EXPECT_FALSE(t.isClosed || t.isCancelled);
       }},
      {"missing or null ids and coordinates",
       [](Json& j) {
         // Five optional keys are removed and five others set to null, so both ways of having no
         // value are shown to end as zero.
         for (const char* key : {"ticket_purpose_id", "device_type_id", "sensor_number", "delete_status", "latitude"})
           j.erase(key);
         for (const char* key : {"ticket_priority_id", "datapoint_id", "workflow_id", "longitude", "altitude"})
           j[key] = nullptr;
       },
       true,
       [](const TicketListModel& t) {
         for (qint64 v : {t.ticketPurposeId, t.ticketPriorityId, t.deviceTypeId, t.datapointId, t.sensorNumber,
                          t.workflowId, t.deleteStatus})
           EXPECT_EQ(v, 0);
         EXPECT_EQ(t.latitude, 0.0);
         EXPECT_EQ(t.longitude, 0.0);
         EXPECT_EQ(t.altitude, 0.0);
       }},
      {"status 5", [](Json& j) { j["ticket_status_id"] = 5; }, true,
       [](const TicketListModel& t) { EXPECT_FALSE(t.isClosed || t.isCancelled); }},
      {"status 6 is closed", [](Json& j) { j["ticket_status_id"] = 6; }, true,
       [](const TicketListModel& t) { EXPECT_TRUE(t.isClosed && !t.isCancelled); }},
      {"status 7 is cancelled", [](Json& j) { j["ticket_status_id"] = 7; }, true,
       [](const TicketListModel& t) { EXPECT_TRUE(!t.isClosed && t.isCancelled); }},
      {"status 8", [](Json& j) { j["ticket_status_id"] = 8; }, true,
       [](const TicketListModel& t) { EXPECT_FALSE(t.isClosed || t.isCancelled); }},
      {"no assigned user", [](Json& j) { j.erase("assigned_user"); }, false, nothing},
      {"null subject", [](Json& j) { j["subject"] = nullptr; }, false, nothing},
      {"action count as a number", [](Json& j) { j["action_count"] = 1; }, false, nothing},
      {"record id as text", [](Json& j) { j["record_id"] = "104"; }, false, nothing},
      {"purpose id as text", [](Json& j) { j["ticket_purpose_id"] = "2"; }, false, nothing},
      {"latitude as text", [](Json& j) { j["latitude"] = "53.5"; }, false, nothing},
      {"an array", [](Json& j) { j = Json::array({j}); }, false, nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json json = fullTicket();
    c.change(json);
    if (c.reads) {
      c.check(TicketListModel::fromJson(json));
    } else {
      // The type matters: an exception of the JSON library that escaped from the reader would fail
      // the case.
      EXPECT_THROW(TicketListModel::fromJson(json), FormatError);
    }
  }
}

TEST(TicketReaders, MasterDataNeedsAllSevenLists) {
  Json master = Json::object();
  // Each list gets one entry named after its own key, so a list read from the wrong key would show
  // the wrong name, as the check on workflows does below.
  for (const char* key : {"ticket_action", "ticket_status", "ticket_time_type", "ticket_priority", "ticket_purpose",
                          "datapoint_type", "workflows"})
    master[key] = Json::array({Json{{"id", 1}, {"name", key}}});
  // An empty list is accepted and stays empty, unlike a missing or null one.
  master["ticket_status"] = Json::array();
  const TicketMasterModel model = TicketMasterModel::fromJson(master);
  EXPECT_TRUE(model.ticketStatus.isEmpty());
  ASSERT_EQ(model.workflows.size(), 1);
  EXPECT_EQ(model.workflows[0]->name, "workflows");
  // Comparing ordered objects is sensitive to order, so toJson must write the seven keys in the
  // order used above.
  EXPECT_EQ(model.toJson(), master);

  // Four ways to break the document: a missing list, null for a list, an id as text inside an
  // entry, and an object for an array. The third needs an entry in ticket_action, so that list
  // must not be the emptied one.
  for (const auto& change : std::vector<std::function<void(Json&)>>{
           [](Json& j) { j.erase("workflows"); }, [](Json& j) { j["datapoint_type"] = nullptr; },
           [](Json& j) { j["ticket_action"][0]["id"] = "1"; }, [](Json& j) { j["ticket_purpose"] = Json::object(); }}) {
    Json broken = master;
    change(broken);
    EXPECT_THROW(TicketMasterModel::fromJson(broken), FormatError) << broken.dump();
  }
}

TEST(TicketReaders, RepliesFallBackToAFailureWithTheirDefaultMessage) {
  const TicketReplyModel empty = TicketReplyModel::fromJson(Json::object());
  EXPECT_FALSE(empty.status);
  EXPECT_EQ(empty.message, "Internal Error!");
  const TicketNewResponseModel added = TicketNewResponseModel::fromJson(Json{{"status", true}, {"message", "Done"}});
  EXPECT_TRUE(added.status);
  EXPECT_EQ(added.message, "Done");
  // Without record_id the id is 0 even though status is true, so success alone does not promise an
  // id.
  EXPECT_EQ(added.recordId, 0);
  EXPECT_EQ(TicketNewResponseModel::fromJson(Json{{"status", true}, {"record_id", 131}}).recordId, 131);
  // An absent status falls back to false, but one of the wrong type throws: the text "true" is not
  // converted.
  EXPECT_THROW(TicketReplyModel::fromJson(Json{{"status", "true"}}), FormatError);

  EXPECT_THROW(TicketGalleryFullImageModel::fromJson(Json{{"subject", ""}, {"image", ""}}), FormatError)
      << "the full image's status is required";
}

TEST(TicketReaders, RequestBodiesCarryTheirFixedTypesAndZeros) {
  TicketNewModel added;
  added.subject = "Leak";
  added.description = "Under the sink";
  added.ticketPurposeId = "2";
  added.ticketPriorityId = "3";
  added.datapointType = 4;
  added.datapointId = 4001;
  // The 9 is there to be dropped: the expected body below has sensor_number 0.
  added.sensorNumber = 9;
  // The purpose and priority ids go out as text, the datapoint type and id as numbers.
  EXPECT_EQ(added.toJson().dump(),
            R"({"id":0,"subject":"Leak","description":"Under the sink","ticket_purpose_id":"2",)"
            R"("ticket_priority_id":"3","t_datapoint_type":4,"datapoint_id":4001,"sensor_number":0})");

  TicketStatusModel status;
  status.id = 104;
  status.ticketStatus = 3;
  status.ticketAction = 2;
  status.comment = "Fixed";
  status.ticketTime = "30";
  status.ticketTimeType = 1;
  EXPECT_EQ(
      status.toJson().dump(),
      R"({"id":104,"ticket_status":3,"ticket_action":2,"comment":"Fixed","ticket_time":"30","ticket_time_type":1})");

  TicketCancelModel cancel;
  cancel.ticketId = 104;
  // The 5 does not reach the body, which carries workflow_id 0. The close model below behaves the
  // same way.
  cancel.workflowId = 5;
  cancel.comment = "Duplicate";
  EXPECT_EQ(cancel.toJson().dump(), R"({"ticket_id":104,"workflow_id":0,"comment":"Duplicate"})");
  TicketCloseModel close;
  close.ticketId = 105;
  close.workflowId = 5;
  close.comment = "Done";
  EXPECT_EQ(close.toJson().dump(), R"({"ticket_id":105,"workflow_id":0,"comment":"Done"})");

  TicketAddImagesModel image;
  image.ticketId = 104;
  image.image = "data:image/jpeg;base64,AAAA";
  EXPECT_EQ(image.toJson().dump(), R"({"ticket_id":104,"image":"data:image/jpeg;base64,AAAA"})");
}

}  // namespace
