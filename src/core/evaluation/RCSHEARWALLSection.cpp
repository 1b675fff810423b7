/*
 * Models an I-shaped concrete wall: outline, section properties, "GUI_Section" line and copying.
 * The constructor derives the concrete modulus and attaches the hinge materials, so a section is
 * complete before FromWords or Clone fills in the remaining fields. FromWords reads fields by
 * fixed word number, which ties it to the order in which WriteGUISectionLine puts them out. The
 * A_g and I_g that ComputeProperties leaves behind are single-precision copies for formulas that
 * work in float.
 */
#include "evaluation/RCSHEARWALLSection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr std::array<double, 8> kWallFactors{1, 0.5, 0.5, 1, 1, 1, 0.4, 0.4};
// Poisson's ratio of the hinge materials the wall creates.
constexpr double kWallNu = 0.17;

double Cube(double x) { return x * x * x; }

}  // namespace

RCSHEARWALLSection::RCSHEARWALLSection(std::string tag, double lw, double t2, double tf, double tw,
                                       double t2b, double tfb, double f_c)
    : RCSectionFamily(std::move(tag), kKeyword),
      lw(lw),
      t2(t2),
      tf(tf),
      tw(tw),
      t2b(t2b),
      tfb(tfb) {
  // Has to run in this constructor's body: BuildFamily calls the virtual BuildOutline and
  // ComputeProperties, which reach this class's versions, with the six lengths already set, only
  // after the base constructor is done.
  BuildFamily(kWallFactors);
  this->f_c = static_cast<float>(f_c);
  // Must precede AttachHingeMaterials, which gives E_c to each material it creates. The parameter
  // f_c hides the member, hence this->.
  E_c = ConcreteModulus(this->f_c);
  mu = 0.17f;
  AttachHingeMaterials(Bit(MzI) | Bit(MzJ) | Bit(VyI), E_c, this->f_c, kWallNu);
}

void RCSHEARWALLSection::BuildOutline() {
  ClearOutline();
  // Depth 0 is mid-length. With lw = 400 and tf = tfb = 50 the ends lie at +200 and -200, and the
  // web runs from -150 to +150.
  const double h = lw / 2;
  // Corners as (width, depth), each edge one segment, starting at the
  // positive end's boundary element.
  AppendPolygon({{t2 / 2, h},
                 {t2 / 2, h - tf},
                 {tw / 2, h - tf},
                 {tw / 2, tfb - h},
                 {t2b / 2, tfb - h},
                 {t2b / 2, -h},
                 {-t2b / 2, -h},
                 {-t2b / 2, tfb - h},
                 {-tw / 2, tfb - h},
                 {-tw / 2, h - tf},
                 {-t2 / 2, h - tf},
                 {-t2 / 2, h}});
}

void RCSHEARWALLSection::ComputeProperties() {
  const double L = lw;
  const double web = L - tf - tfb;  // web length between the boundary elements
  const double A = tf * t2 + tfb * t2b + web * tw;
  // Centroid from the negative end; each part's first moment at its own
  // centre (the web's at tfb + web / 2).
  const double yBar =
      Quotient((L - tf / 2) * tf * t2 + tfb * t2b * tfb / 2 + (tfb + web / 2) * web * tw, A);
  // Each web term is tw * u^3 / 3 measured from the centroid; the signed cubes keep the sum right
  // even when the centroid lies inside a boundary element. The boundary elements add their own
  // inertia plus area times distance squared. For lw = 400, both elements 60 x 50 and tw = 20: A =
  // 12000, yBar = 200, and Iz = 45,000,000 (web) + 2 * 92,500,000 = 230,000,000.
  const double Iz = tw * Cube(L - tf - yBar) / 3 + tw * Cube(yBar - tfb) / 3 + t2 * Cube(tf) / 12 +
                    (L - tf / 2 - yBar) * (L - tf / 2 - yBar) * t2 * tf + t2b * Cube(tfb) / 12 +
                    (yBar - tfb / 2) * (yBar - tfb / 2) * t2b * tfb;
  const double Iy = tf * Cube(t2) / 12 + tfb * Cube(t2b) / 12 + web * Cube(tw) / 12;
  const double J = PieceTorsion(t2, tf) + PieceTorsion(web, tw) + PieceTorsion(t2b, tfb);
  // Divides by the distance to the farther end, which gives the smaller of the two section moduli.
  const double Sz = Quotient(Iz, std::max(yBar, L - yBar));
  const double Sy = Quotient(Iy, std::max(t2, t2b) / 2);
  // Shear along the wall counts the web thickness over the full length lw; shear across it counts
  // 5/6 of the two boundary elements and leaves the web out.
  const double Avy = L * tw;
  const double Avz = 0.8333333333333334 * tf * t2 + 0.8333333333333334 * tfb * t2b;
  Properties = {A, Iz, Iy, J, Sz, Sy, Avy, Avz};
  A_g = static_cast<float>(A);
  I_g = static_cast<float>(Iz);
}

void RCSHEARWALLSection::WriteGUISectionLine(std::ostream& os) const {
  WriteLineHead(os);
  // lw is word 13 and nv word 30, with the parent last as word 31. An empty ParentSection leaves
  // 31 words, which FromWords still accepts.
  os << lw << " " << t2 << " " << tf << " " << tw << " " << t2b << " " << tfb << " " << f_c << " "
     << H << " " << Hn << " " << mu << " " << db_sz << " " << f_y << " " << dbh_sz << " " << f_yh
     << " " << nh << " " << dbv_sz << " " << f_yv << " " << nv << " " << ParentSection << "\n";
}

std::unique_ptr<SectionFlyweight> RCSHEARWALLSection::Clone(const std::string& tag) const {
  auto clone = std::make_unique<RCSHEARWALLSection>(tag, lw, t2, tf, tw, t2b, tfb, f_c);
  // The constructor has already attached hinge materials named after the new tag, so the clone
  // does not take over this section's. P and the evaluation results are not copied and start at
  // their defaults.
  CopyInto(*clone);
  clone->f_c = f_c;
  clone->H = H;
  clone->Hn = Hn;
  clone->mu = mu;
  clone->db_sz = db_sz;
  clone->f_y = f_y;
  clone->dbh_sz = dbh_sz;
  clone->f_yh = f_yh;
  clone->nh = nh;
  clone->dbv_sz = dbv_sz;
  clone->f_yv = f_yv;
  clone->nv = nv;
  return clone;
}

std::vector<std::string> RCSHEARWALLSection::UnknownBarSizes() const {
  std::vector<std::string> unknown;
  for (const std::string* size : {&db_sz, &dbh_sz, &dbv_sz})
    if (!IsKnownBarSize(*size)) unknown.push_back(*size);
  // The same designation can appear more than once, since nothing removes duplicates.
  for (std::string& size : RCSectionFamily::UnknownBarSizes()) unknown.push_back(std::move(size));
  return unknown;
}

bool RCSHEARWALLSection::IsKeyword(const std::string& word) { return SameWord(word, kKeyword); }

std::unique_ptr<RCSHEARWALLSection> RCSHEARWALLSection::FromWords(
    const std::vector<std::string>& words) {
  if (words.size() < kMinimumWords) return nullptr;
  auto length = [&words](int k) {
    return static_cast<double>(static_cast<float>(RealWord(words[k])));
  };
  auto real = [&words](int k) { return static_cast<float>(RealWord(words[k])); };
  // Word 19 goes to the constructor because E_c is derived from it there; setting f_c afterwards
  // would not update E_c.
  auto section =
      std::make_unique<RCSHEARWALLSection>(HingeOwnerTag(words), length(13), length(14), length(15), length(16),
                                           length(17), length(18), RealWord(words[19]));
  section->f_c = real(19);
  section->H = real(20);
  section->Hn = real(21);
  section->mu = real(22);
  section->db_sz = words[23];
  section->f_y = real(24);
  section->dbh_sz = words[25];
  section->f_yh = real(26);
  section->nh = real(27);
  section->dbv_sz = words[28];
  section->f_yv = real(29);
  section->nv = real(30);
  CompleteFromWords(*section, words, words.size() == kWords ? 31 : -1);
  return section;
}

bool RCSHEARWALLSection::ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                            std::vector<std::string>& messages) {
  if (!CheckLine(words, index, kMinimumWords, kKeyword, messages)) return false;
  return Register(FromWords(words));
}
