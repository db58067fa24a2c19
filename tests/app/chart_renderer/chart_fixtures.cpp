#include "chart_fixtures.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using Id = BasicWidgetId;
using Points = QList<std::shared_ptr<ChartSampleData>>;

Points monthPoints() {
  Points points;
  const QStringList months{"Jan", "Feb", "Mar", "Apr", "May"};
  for (int i = 0; i < months.size(); ++i) {
    auto p = std::make_shared<ChartSampleData>();
    p->x = months[i];
    p->y = 20 + 10 * i;
    p->yValue = 10 + 3 * i;
    p->secondSeriesYValue = 35 - 2 * i;
    p->y1 = 15 + i;
    p->y2 = 40 - 5 * i;
    points.append(p);
  }
  return points;
}

Json base(Id id, int group) {
  return {{"title", QString("Chart %1").arg(int(id)).toStdString()},
          {"y_label", "kWh"},
          {"status", true},
          {"basic_widget_id", basicWidgetIdValue(id)},
          {"basic_widget_group_id", group}};
}

}  // namespace

DemoUsageModel readPayload(const char* json) { return DemoUsageModel::fromJson(Json::parse(json)); }

ChartFixture chartFixture(Id id) {
  Json payload = base(id, 0);
  ChartPoints data;
  switch (id) {
    case Id::chart1:
    case Id::chart2:
    case Id::chart3:
    case Id::chart4:
    case Id::chart5:
    case Id::chart6:
    case Id::chart7:
    case Id::chart29: data = monthPoints(); break;
    case Id::chart31:
      payload["graphs"] = Json::parse(R"([{"valueField": "a", "title": "Hall", "color": "#8E24AA"},
          {"valueField": "b", "title": "Gym", "color": "#00897B"},
          {"valueField": "c", "title": "Pool", "color": "#FDD835"}])");
      data = monthPoints();
      break;
    case Id::chart30: {
      payload["month1"] = "March 2024";
      payload["month2"] = "March 2023";
      payload["chart_data"] = Json::array();
      for (int d = 1; d <= 5; ++d) {
        payload["chart_data"].push_back({{"name1", QString("2024-03-%1").arg(d, 2, 10, QChar('0')).toStdString()},
                                         {"name2", QString("2023-03-%1").arg(d + 10, 2, 10, QChar('0')).toStdString()},
                                         {"value1", 10 + d},
                                         {"value2", 14 - d}});
      }
      Points points;
      for (int d = 1; d <= 5; ++d) {
        auto p = std::make_shared<ChartSampleData>();
        p->x = QString::number(d);
        p->y = 20 + 3 * d;
        p->secondSeriesYValue = 8 - d;
        points.append(p);
      }
      data = points;
      break;
    }
    case Id::chart8: {
      payload["graphs"] = Json::parse(R"([{"valueField": "a", "title": "JA"}, {"valueField": "b", "title": "Nee"},
          {"valueField": "c", "title": "Other"}])");
      payload["chart_data"] = Json::parse(R"([{"year_month": "2024-01", "date": "2024-01-05"},
          {"year_month": "", "date": "2024-02-03"}, {"year_month": "", "date": ""}])");
      QList<std::shared_ptr<ChartDynamicSampleData>> points;
      const QStringList xs{"2024-01", "2024-02", "2024-03"};
      for (int i = 0; i < 3; ++i) {
        auto p = std::make_shared<ChartDynamicSampleData>();
        p->x = xs[i];
        boxstore::List y0;
        for (int s = 0; s < 3; ++s) y0.push_back(boxstore::Map{{QString("value"), qint64(5 + 4 * s + i)}});
        p->y0 = y0;
        points.append(p);
      }
      data = points;
      break;
    }
    case Id::chart25:
      payload["basic_widget_group_id"] = 8;
      payload["titleField"] = "room";
      payload["valueField"] = "usage";
      payload["chart_data"] = Json::parse(R"([{"room": "Hall", "usage": 1200000}, {"room": "Gym", "usage": 450000},
          {"room": 101, "usage": 80000}])");
      break;
    case Id::chart26:
      payload["basic_widget_group_id"] = 4;
      payload["graphs"] = Json::parse(R"([{"valueField": "h", "title": "High"}, {"valueField": "l", "title": "Low"},
          {"valueField": "a", "title": "Average"}])");
      payload["chart_data"] = Json::array();
      for (int h = 0; h < 6; ++h) {
        payload["chart_data"].push_back({{"f_hour", h * 4},
                                         {"high_value", 30 + h * 2},
                                         {"low_value", 10 + h},
                                         {"avg_value", std::to_string(20 + h)}});
      }
      break;
    case Id::chart16:
    case Id::chart17:
    case Id::chart18:
    case Id::chart19:
      payload["basic_widget_group_id"] = 1;
      payload["chart_data"] = {{"gauge_value", 45}};
      break;
    case Id::chart20:
    case Id::chart21:
    case Id::chart22:
    case Id::chart23:
    case Id::chart24:
    case Id::chart32:
      payload["basic_widget_group_id"] = 3;
      payload["titleField"] = "space";
      payload["valueField"] = "share";
      payload["chart_data"] = Json::parse(R"([{"space": "Offices", "share": 40}, {"space": "Labs", "share": 25},
          {"space": "Storage", "share": 20}, {"space": "Other", "share": 15}])");
      break;
    case Id::chart9:
    case Id::chart10:
    case Id::chart11:
    case Id::chart12:
    case Id::chart13:
    case Id::chart14:
    case Id::chart15:
    case Id::chart27:
    case Id::chart28:
      payload["basic_widget_group_id"] = 1;
      payload["chart_data"] =
          "<h3>Energy today</h3><p>Usage is <b>12%</b> below last week.</p>"
          "<ul><li>Hall: 1,200 kWh</li><li>Gym: 450 kWh</li></ul>";
      break;
    default: break;
  }
  return {std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(payload)), data};
}
