#pragma once
// The OfficeArt records a BIFF8 workbook carries its shapes in: the drawing group of the globals
// (MSODRAWINGGROUP) and each sheet's drawing with its shapes (MSODRAWING records, one per shape
// item, interleaved with the sheet's OBJ and TXO records).

#include <memory>
#include <vector>

#include "export/biff/BIFFRecords.h"

namespace QExport4 {

// An OfficeArt record: an 8-byte header (version and instance, type, body length) and a body.
class TmsoObject {
public:
  TmsoObject(Word Version, Word Instance) : FVersion(Version), FInstance(Instance) {}
  virtual ~TmsoObject() = default;
  virtual Cardinal GetSize() const = 0;
  virtual void Write(TBiffBody& Out) const = 0;
  Word Version() const { return FVersion; }
  Word Instance() const { return FInstance; }
  void SetInstance(Word Value) { FInstance = Value; }

protected:
  void Header(TBiffBody& Out, Word Type, Cardinal Length) const;

  Word FVersion;
  Word FInstance;
};

// A record whose body is given bytes (the fixed-layout records).
class TmsoAtom : public TmsoObject {
public:
  TmsoAtom(Word Type, Word Version, Word Instance, TBiffBody Body = TBiffBody())
      : TmsoObject(Version, Instance), FType(Type), FBody(std::move(Body)) {}
  Cardinal GetSize() const override { return 8 + Cardinal(FBody.Size()); }
  void Write(TBiffBody& Out) const override;

private:
  Word FType;
  TBiffBody FBody;
};

// Children written in order; AddSize counts bytes of the container written elsewhere (the
// shapes of a sheet that follow in later MSODRAWING records).
class TmsoContainer : public TmsoObject {
public:
  TmsoContainer(Word FBT, Word Version, Word Instance) : TmsoObject(Version, Instance), FFBT(FBT) {}
  template <class T>
  T* Add(std::unique_ptr<T> Child) {
    T* child = Child.get();
    FChildren.push_back(std::move(Child));
    return child;
  }
  Cardinal GetSize() const override;
  void Write(TBiffBody& Out) const override;
  Cardinal AddSize = 0;

private:
  Word FFBT;
  std::vector<std::unique_ptr<TmsoObject>> FChildren;
};

// A property table: simple properties, then the data of the complex ones (texts).
class TmsoOPT : public TmsoObject {
public:
  TmsoOPT(Word Version) : TmsoObject(Version, 0) {}
  void Add(Word Id, Cardinal Value) { FValues.push_back({Id, Value, String()}); }
  // A complex property: the text and one zero code unit.
  void AddStrValue(Word Id, const String& Text) {
    FValues.push_back({Word(Id | 0x8000), Cardinal(2 * Text.size() + 2), Text});
  }
  Cardinal GetSize() const override;
  void Write(TBiffBody& Out) const override;

private:
  struct TProperty {
    Word Options;
    Cardinal Value;
    String Text;
  };
  std::vector<TProperty> FValues;
};

// Where a shape lies: cells and offsets into them.
struct TMSO_Anchor {
  Word Options = 0, Col1 = 0, Col1Offset = 0, Row1 = 0, Row1Offset = 0, Col2 = 0, Col2Offset = 0, Row2 = 0, Row2Offset = 0;
};

// The shape ids of one drawing: its group shape takes FirstId, the first id of a cluster of
// 1,024, and its shapes the ids after it, over as many clusters as they need.
struct TmsoDrawingIds {
  Word DrawingId = 1;
  Cardinal FirstId = 0x400;
  Cardinal Shapes = 1;  // besides the group shape
  Cardinal ShapeId(Cardinal Index) const { return FirstId + 1 + Index; }
  Cardinal LastId() const { return FirstId + Shapes; }
};

// Gives every drawing of a workbook its own drawing id and shape ids, in the order the
// drawings are written, and describes them all in the drawing group's Dgg record: readers
// refuse shape ids that repeat or run backwards.
class TmsoShapeIds {
public:
  static constexpr Cardinal ClusterSize = 0x400;
  TmsoDrawingIds AddDrawing(Cardinal Shapes);
  bool Empty() const { return FDrawings.empty(); }
  std::unique_ptr<TmsoObject> Dgg() const;

private:
  std::vector<TmsoDrawingIds> FDrawings;
};

namespace mso {
std::unique_ptr<TmsoObject> Dg(const TmsoDrawingIds& Ids);
std::unique_ptr<TmsoObject> Spgr();
std::unique_ptr<TmsoObject> Sp(Word Version, Word Instance, Cardinal ID, Word Flags);
std::unique_ptr<TmsoObject> ClientAnchor(Word Options, const TMSO_Anchor& Anchor);
std::unique_ptr<TmsoObject> ClientData();
std::unique_ptr<TmsoObject> ClientTextBox();
std::unique_ptr<TmsoObject> SplitMenuColors();
}  // namespace mso

// One sheet's drawing: the drawing and group containers, then the shape items; item 0's
// MSODRAWING record also carries the containers, whose lengths count every item.
class TxlsMSODrawing {
public:
  explicit TxlsMSODrawing(const TmsoDrawingIds& Ids = TmsoDrawingIds());
  std::vector<std::unique_ptr<TmsoObject>>& Data() { return FData; }
  Cardinal GetSize(std::size_t Index);
  void Save(TStream& Stream, std::size_t Index);

private:
  std::unique_ptr<TmsoContainer> FDgContainer;
  TmsoContainer* FSpgrContainer;
  std::vector<std::unique_ptr<TmsoObject>> FData;
};

}  // namespace QExport4
