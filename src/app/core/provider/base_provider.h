#pragma once

#include <memory>

#include <http/request_options.h>

class MyPreferences;

// Base of the services that send the bearer header.
class BaseService {
 public:
  explicit BaseService(std::shared_ptr<MyPreferences> myPreferences);
  virtual ~BaseService();

  // Options carrying only "Authorization": "Bearer " + the stored access token ("Bearer " alone
  // when none is stored).
  http::Options getOptions() const;

  std::shared_ptr<MyPreferences> myPreferences;
};
