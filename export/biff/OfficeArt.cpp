/*
 * Builds the Office drawing records of a sheet as a tree of atoms and containers and hands out the
 * shape ids they use. A size has to be known before its header is written, so GetSize and Write
 * are parallel walks that must agree. The containers of a drawing go out with item 0 while later
 * items follow in records of their own, so the container lengths also cover bytes written
 * afterwards. AddSize carries that surplus from GetSize to Write.
 */
#include "export/biff/OfficeArt.h"

#include <algorithm>

namespace QExport4 {

void TmsoObject::Header(TBiffBody& Out, Word Type, Cardinal Length) const {
  // The version takes the low 4 bits and the instance the 12 above: version 2 with instance 202
  // gives 0x0CA2.
  Out.U16(Word((FVersion & 0x0F) | FInstance << 4)).U16(Type).U32(Length);
}

void TmsoAtom::Write(TBiffBody& Out) const {
  Header(Out, FType, Cardinal(FBody.Size()));
  Out.Bytes(FBody.Data(), static_cast<std::size_t>(FBody.Size()));
}

Cardinal TmsoContainer::GetSize() const {
  Cardinal size = 8;
  for (const auto& child : FChildren) size += child->GetSize();
  return size;
}

void TmsoContainer::Write(TBiffBody& Out) const {
  // The length leaves out the container's own 8-byte header and adds the bytes that follow in
  // other records; GetSize does not count those.
  Header(Out, FFBT, GetSize() - 8 + AddSize);
  for (const auto& child : FChildren) child->Write(Out);
}

Cardinal TmsoOPT::GetSize() const {
  Cardinal size = 8;
  // With bit 0x8000 set, Value is the byte length of data stored after the table. A plain property
  // and one with 8 bytes of data take 8 + 6 + 6 + 8 = 28.
  for (const TProperty& p : FValues) size += 6 + (p.Options & 0x8000 ? p.Value : 0);
  return size;
}

void TmsoOPT::Write(TBiffBody& Out) const {
  // The instance is the number of properties.
  Out.U16(Word((FVersion & 0x0F) | FValues.size() << 4)).U16(0xF00B).U32(GetSize() - 8);
  // The fixed 6-byte entries come first as one table, then the data of the flagged ones in the
  // same order.
  for (const TProperty& p : FValues) Out.U16(p.Options).U32(p.Value);
  for (const TProperty& p : FValues) {
    if (!(p.Options & 0x8000)) continue;
    // Text is cut or zero-filled to Value bytes: "Pic" with a Value of 8 writes three characters
    // and a zero. Value must be even, as GetSize counts it whole and this loop writes 2-byte
    // units.
    for (Cardinal i = 0; i < p.Value / 2; ++i) Out.U16(i < p.Text.size() ? Word(p.Text[i]) : 0);
  }
}

namespace mso {

std::unique_ptr<TmsoObject> Dg(const TmsoDrawingIds& Ids) {
  return std::make_unique<TmsoAtom>(0xF008, 0, Ids.DrawingId, std::move(TBiffBody().U32(Ids.Shapes + 1).U32(Ids.LastId())));
}

std::unique_ptr<TmsoObject> Spgr() { return std::make_unique<TmsoAtom>(0xF009, 1, 0, std::move(TBiffBody().Zeros(16))); }

std::unique_ptr<TmsoObject> Sp(Word Version, Word Instance, Cardinal ID, Word Flags) {
  return std::make_unique<TmsoAtom>(0xF00A, Version, Instance, std::move(TBiffBody().U32(ID).U32(Flags)));
}

std::unique_ptr<TmsoObject> ClientAnchor(Word Options, const TMSO_Anchor& Anchor) {
  TBiffBody body;
  body.U16(Options).U16(Anchor.Col1).U16(Anchor.Col1Offset).U16(Anchor.Row1).U16(Anchor.Row1Offset);
  body.U16(Anchor.Col2).U16(Anchor.Col2Offset).U16(Anchor.Row2).U16(Anchor.Row2Offset);
  return std::make_unique<TmsoAtom>(0xF010, 0, 0, std::move(body));
}

std::unique_ptr<TmsoObject> ClientData() { return std::make_unique<TmsoAtom>(0xF011, 0, 0); }

std::unique_ptr<TmsoObject> ClientTextBox() { return std::make_unique<TmsoAtom>(0xF00D, 0, 0); }

std::unique_ptr<TmsoObject> SplitMenuColors() {
  TBiffBody body;
  body.U32(0x0800000D).U32(0x0800000C).U32(0x08000017).U32(0x100000F7);
  return std::make_unique<TmsoAtom>(0xF11E, 0, 4, std::move(body));
}

}  // namespace mso

TmsoDrawingIds TmsoShapeIds::AddDrawing(Cardinal Shapes) {
  TmsoDrawingIds ids;
  ids.DrawingId = Word(FDrawings.size() + 1);
  // Starts at the next multiple of ClusterSize above the last id used, so two drawings never share
  // a cluster. If ClusterSize were 1024, a last id of 1030 would give 2048.
  ids.FirstId = FDrawings.empty() ? ClusterSize : (FDrawings.back().LastId() / ClusterSize + 1) * ClusterSize;
  ids.Shapes = Shapes;
  FDrawings.push_back(ids);
  return ids;
}

// The drawings' clusters in order, each with the drawing it belongs to and the ids it uses.
std::unique_ptr<TmsoObject> TmsoShapeIds::Dgg() const {
  TBiffBody clusters;
  Cardinal count = 0, saved = 0;
  for (const TmsoDrawingIds& d : FDrawings) {
    saved += d.Shapes + 1;
    // The extra id is the group shape's. If ClusterSize were 1024, 1500 ids would give entries of
    // 1024 and 476.
    for (Cardinal left = d.Shapes + 1; left > 0; left -= std::min(left, ClusterSize), ++count)
      clusters.U32(d.DrawingId).U32(std::min(left, ClusterSize));
  }
  TBiffBody body;
  body.U32(FDrawings.empty() ? ClusterSize : FDrawings.back().LastId() + 1).U32(count + 1).U32(saved);
  body.U32(Cardinal(FDrawings.size())).Bytes(clusters.Data(), std::size_t(clusters.Size()));
  return std::make_unique<TmsoAtom>(0xF006, 0, 0, std::move(body));
}

TxlsMSODrawing::TxlsMSODrawing(const TmsoDrawingIds& Ids) : FDgContainer(std::make_unique<TmsoContainer>(0xF002, 15, 0)) {
  FDgContainer->Add(mso::Dg(Ids));
  // Add returns a plain pointer and the parent keeps ownership, so FSpgrContainer is valid as long
  // as FDgContainer is.
  FSpgrContainer = FDgContainer->Add(std::make_unique<TmsoContainer>(0xF003, 15, 0));
  auto* group = FSpgrContainer->Add(std::make_unique<TmsoContainer>(0xF004, 15, 0));
  group->Add(mso::Spgr());
  group->Add(mso::Sp(2, 0, Ids.FirstId, 5));
}

Cardinal TxlsMSODrawing::GetSize(std::size_t Index) {
  CheckListIndex(Integer(Index), Integer(FData.size()));
  if (Index > 0) return FData[Index]->GetSize();
  Cardinal items = 0;
  for (const auto& item : FData) items += item->GetSize();
  // Both open containers enclose the items, so both lengths grow by the total. With items of 100
  // and 60 bytes AddSize is 160, yet the first record holds just the containers and the first 100.
  FDgContainer->AddSize = FSpgrContainer->AddSize = items;
  return FData[0]->GetSize() + FDgContainer->GetSize();
}

void TxlsMSODrawing::Save(TStream& Stream, std::size_t Index) {
  // Has to precede Write: for item 0 this call sets the AddSize values that go into the container
  // headers.
  const Cardinal size = GetSize(Index);
  TBiffBody body;
  if (Index == 0) FDgContainer->Write(body);
  FData[Index]->Write(body);
  // Compared before anything reaches the stream, so a mismatch between GetSize and Write leaves no
  // partial record behind.
  if (Cardinal(body.Size()) != size) throw ExlsFileError(u"Drawing item %d has %d bytes, not %d", {Integer(Index), body.Size(), Integer(size)});
  SaveRecord(Stream, 0x00EC, body);
}

}  // namespace QExport4
