#pragma once

#include <memory>

namespace pdf {

class Document;
class Page;
class PageTemplate;

// A run of pages sharing top and bottom templates; the templates' heights come off
// the client area of every page of the section.
class Section {
 public:
  explicit Section(Document& document) : document_(document) {}

  Page& addPage();
  const PageTemplate* top() const { return top_.get(); }
  const PageTemplate* bottom() const { return bottom_.get(); }
  void setTop(std::shared_ptr<const PageTemplate> tmpl) { top_ = std::move(tmpl); }
  void setBottom(std::shared_ptr<const PageTemplate> tmpl) { bottom_ = std::move(tmpl); }
  double topHeight() const;
  double bottomHeight() const;

 private:
  Document& document_;
  std::shared_ptr<const PageTemplate> top_;
  std::shared_ptr<const PageTemplate> bottom_;
};

}  // namespace pdf
