#include "app/data/model/location/company_list.h"

CompanyListAdapter::CompanyListAdapter()
    : RecordAdapter(kTypeId, "CompanyList", {
          nullableField(0, "companyId", &CompanyList::companyId),
          nullableField(1, "name", &CompanyList::name),
      }) {}
