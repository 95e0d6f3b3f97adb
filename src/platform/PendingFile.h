#pragma once
// A file that replaces its target only once it is complete. The bytes go to a new file in
// the target's folder (so that the final rename stays on one file system and happens in one
// step); a file of the target's name stays as it is until Commit, and is never touched when
// the writing fails or is given up. Without Commit the temporary file is removed.
//
//   TPendingFile pending("/out/report.pdf");   // creates "/out/.report.pdf.XXXXXX"
//   auto file = pending.CreateStream();
//   ... write ...
//   file.reset();
//   pending.Commit();                          // now /out/report.pdf
#include <memory>
#include <string>

namespace pagepress {

class TFileStream;

class TPendingFile {
public:
  // Creates the temporary file; raises EFCreateError naming Target and the reason when the
  // folder does not exist or cannot be written.
  explicit TPendingFile(const std::string& Target);
  // Discards the temporary file unless it was committed.
  ~TPendingFile();
  TPendingFile(TPendingFile&& Other) noexcept;
  TPendingFile& operator=(TPendingFile&& Other) noexcept;
  TPendingFile(const TPendingFile&) = delete;
  TPendingFile& operator=(const TPendingFile&) = delete;

  const std::string& Target() const { return FTarget; }
  // Empty once committed or discarded.
  const std::string& TemporaryName() const { return FTemporary; }
  // The temporary file opened for writing (from its start); its write errors name Target.
  std::unique_ptr<TFileStream> CreateStream() const;

  // Moves the temporary file over Target (readers see the old file or the new one, never a
  // part of it). Raises EWriteError naming Target and the reason; the temporary file is
  // removed then.
  void Commit();
  // Removes the temporary file; Target is left as it is.
  void Discard();

private:
  std::string FTarget;
  std::string FTemporary;  // empty once committed or discarded
};

}  // namespace pagepress
