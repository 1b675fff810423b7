#pragma once

#include <memory>

class QImage;
class QPrinter;
class QRect;
class QWidget;

// Where the Print command meets the printer: the print dialog and one print
// job per picture. Tests put their own port in its place to answer the
// dialog and to see each job.
class PrintPort {
 public:
  PrintPort();
  virtual ~PrintPort();
  PrintPort(const PrintPort&) = delete;
  PrintPort& operator=(const PrintPort&) = delete;

  // The printer the dialog sets up; it keeps its settings between prints.
  QPrinter& Printer();
  // Shows the print dialog over the printer; false when it is cancelled.
  virtual bool ChoosePrinter(QWidget* parent);
  // One print job: `picture` stretched onto `target` of the page. False
  // when the job could not start.
  virtual bool PrintJob(const QImage& picture, const QRect& target);

 private:
  std::unique_ptr<QPrinter> printer_;
};
